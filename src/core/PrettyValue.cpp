#include "core/PrettyValue.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace Corvane::Core::Data {

namespace {

constexpr std::array<std::string_view, 6> kSuffixes = {"", "K", "M", "B", "T", "Q"};
constexpr int kLastGroup = static_cast<int>(kSuffixes.size()) - 1;

// The thousands group of the number itself, counted in whole digits. Taking a logarithm of the number
// converted to float instead would round 999999999 up to 1e9 and move it to the next group; the group
// is fixed first so that the rounding lands in the mantissa: 999999999 reads "1000M". Numbers of 10^18
// and more stay in the last group with a mantissa of 1000 or more (10^18 reads "1000Q").
int ThousandsGroup(int64_t number) {
    int digits = 0;
    for (int64_t rest = number; rest > 0; rest /= 10)
        ++digits;
    const int group = digits > 0 ? (digits - 1) / 3 : 0;
    return group < kLastGroup ? group : kLastGroup;
}

float PowerOfThousand(int group) {
    int64_t power = 1;
    for (int i = 0; i < group; ++i)
        power *= 1000;
    return static_cast<float>(power);
}

// The pattern "0.#" applied to a single-precision value, the way custom numeric patterns treat floats:
// the value is first written with 7 significant digits (what a float is good for), and that decimal
// text is then cut to one decimal, rounding halves away from zero. Both steps show in the results:
// 1.05f is 1.04999995… but reads 1.050000 at 7 digits, so 1050 gives "1.1K"; 1.25f is exact and
// gives "1.3K" (halves-to-even is the rule of float-to-integer conversion, not of this pattern); a
// number beyond 7 digits keeps only 7 significant ones (-12345678 reads "-12345680").
// Always written with '.', whatever the process locale.
// (printf rather than a string stream: streams pull the whole locale library into the web build.)
std::string FormatOneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    const std::string text = buffer;  // [-]d.dddddde±XX, the point in the locale's spelling

    const bool negative = text.front() == '-';
    const size_t first = negative ? 1 : 0;
    const std::string digits = text.substr(first, 1) + text.substr(first + 2, 6);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);  // place of the first digit

    auto digitAt = [&](int place) {
        const int index = exponent - place;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] - '0' : 0;
    };

    // Places from the highest integer digit down to the tenths.
    std::string kept;
    for (int place = exponent > 0 ? exponent : 0; place >= -1; --place) {
        kept.push_back(static_cast<char>('0' + digitAt(place)));
    }
    if (digitAt(-2) >= 5) {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }

    const char tenths = kept.back();
    kept.pop_back();
    const size_t leadingZeros = kept.find_first_not_of('0');
    std::string result = negative ? "-" : "";
    result += leadingZeros == std::string::npos ? std::string("0") : kept.substr(leadingZeros);
    if (tenths != '0') {
        result += '.';
        result += tenths;
    }
    return result;
}

// Reads the "1.5" that FormatOneDecimal wrote, whatever the process locale spells the point as.
float ParseFloat(const std::string& text) {
    std::string local = text;
    const char point = *std::localeconv()->decimal_point;
    for (char& c : local)
        if (c == '.') c = point;
    char* end = nullptr;
    const float value = std::strtof(local.c_str(), &end);
    return end == local.c_str() ? 0.0f : value;
}

}  // namespace

PrettyValue::PrettyValue(int64_t value) : m_LongValue(value) {}

std::string PrettyValue::m_PrettyValue() const {
    return GetPrettyValue(m_LongValue);
}

float PrettyValue::m_Value() const {
    if (m_LongValue < 1000) return static_cast<float>(m_LongValue);
    std::string text = GetPrettyValue(m_LongValue);
    text.pop_back();
    return ParseFloat(text);
}

std::string PrettyValue::m_Prefix() const {
    if (m_LongValue < 1000) return {};
    const std::string text = GetPrettyValue(m_LongValue);
    return text.substr(text.size() - 1);
}

std::string PrettyValue::GetPrettyValue(int64_t number) {
    const int group = ThousandsGroup(number);
    const float mantissa = static_cast<float>(number) / PowerOfThousand(group);
    return FormatOneDecimal(mantissa) + std::string(kSuffixes[static_cast<size_t>(group)]);
}

std::string PrettyValue::ShortText(double value) {
    if (!std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    // Rounded first so that 999.96 reads "1K", not "1000".
    if (std::round(magnitude) >= 1000.0) {
        // The largest double below 2^63, so that the conversion stays defined.
        const double limit = std::nextafter(9223372036854775808.0, 0.0);
        const auto whole = static_cast<int64_t>(std::min(std::round(magnitude), limit));
        return (value < 0.0 ? "-" : "") + GetPrettyValue(whole);
    }
    // Hundredths, so that fractional tuning values (an income of 1.05, a fire rate of 0.75) keep
    // what tells them apart; trailing zeros go. Built by hand to stay clear of the process locale.
    const auto hundredths = static_cast<int64_t>(std::llround(magnitude * 100.0));
    if (hundredths == 0) return "0";
    std::string text = (value < 0.0 ? "-" : "") + std::to_string(hundredths / 100);
    const int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}  // namespace Corvane::Core::Data
