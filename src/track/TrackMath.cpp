#include "track/TrackMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gang/GangMath.h"

namespace Corvane::RunnerGenerator {

int32_t CeilToInt(float value) {
    return GangMath::ToInt32(std::ceil(static_cast<double>(value)));
}

std::string GeneralText(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    char buffer[64];
    // The fewest significant digits that read back as the same float (nine always do).
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    const char* e = std::strchr(buffer, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    std::string text;
    if (exponent > -5 && exponent < 15) {
        // Plain digits, with exactly as many decimals as the significant digits need.
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        text = buffer;
    } else {
        text = buffer;  // d.ddde+XX
    }
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Corvane::RunnerGenerator
