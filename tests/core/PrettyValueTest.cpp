/*
 * Pins down how numbers are shortened for display: GetPrettyValue for whole numbers, with m_Value
 * and m_Prefix giving its two parts, and ShortText for doubles. The cases are tables of input and
 * expected result that run through parameterized tests, so a new rule is added as a row. The two
 * forms treat negatives differently: the whole-number form leaves them without a suffix, while
 * ShortText shortens them as well. A separate fixture swaps the global locale to show that the
 * output does not depend on it.
 */
#include "core/PrettyValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

#include "core/CustomUtilities.h"

namespace {

using Corvane::Core::Data::PrettyValue;

struct ShortFormCase {
    int64_t number;
    const char* text;
};

// Lets a failing case be printed by its number; without this operator gtest would print the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ShortFormCase& c) {
    return out << c.number;
}

// The suites instantiated on this name share one test body; their names only say which rule the
// rows belong to.
class PrettyValueShortForm : public testing::TestWithParam<ShortFormCase> {};

TEST_P(PrettyValueShortForm, FormatsNumber) {
    const ShortFormCase& c = GetParam();
    // The static call and the object have to agree, so each row goes through both.
    EXPECT_EQ(PrettyValue::GetPrettyValue(c.number), c.text);
    EXPECT_EQ(PrettyValue(c.number).m_PrettyValue(), c.text);
}

INSTANTIATE_TEST_SUITE_P(BelowOneThousand, PrettyValueShortForm,
                         testing::Values(ShortFormCase{0, "0"}, ShortFormCase{1, "1"},
                                         ShortFormCase{999, "999"}));

// 12345 / 1000 = 12.345 rounds to 12.3 and takes K; 123456789 / 1000000 = 123.456789 rounds to
// 123.5 and takes M. A whole mantissa drops its decimal, so 1000 gives 1K and not 1.0K.
INSTANTIATE_TEST_SUITE_P(Suffixes, PrettyValueShortForm,
                         testing::Values(ShortFormCase{1000, "1K"}, ShortFormCase{1500, "1.5K"},
                                         ShortFormCase{12345, "12.3K"}, ShortFormCase{1000000, "1M"},
                                         ShortFormCase{123456789, "123.5M"},
                                         ShortFormCase{2500000000, "2.5B"},
                                         ShortFormCase{1000000000000, "1T"},
                                         ShortFormCase{1000000000000000, "1Q"}));

// The group is fixed before the mantissa is rounded, so rounding up never changes the suffix.
INSTANTIATE_TEST_SUITE_P(GroupTakenBeforeRounding, PrettyValueShortForm,
                         testing::Values(ShortFormCase{999949, "999.9K"}, ShortFormCase{999950, "1000K"},
                                         ShortFormCase{999999, "1000K"}, ShortFormCase{999999999, "1000M"},
                                         ShortFormCase{999999999999999, "1000T"}));

// One decimal, halves away from zero, taken from the float's 7 significant digits; no trailing zero.
INSTANTIATE_TEST_SUITE_P(OneDecimalRounding, PrettyValueShortForm,
                         testing::Values(ShortFormCase{1049, "1K"}, ShortFormCase{1050, "1.1K"},
                                         ShortFormCase{1150, "1.2K"}, ShortFormCase{1250, "1.3K"},
                                         ShortFormCase{1999, "2K"}, ShortFormCase{10000, "10K"}));

// These stay unshortened but are still cut to 7 significant digits: -12345678 becomes -1.234568e7,
// written out as -12345680.
INSTANTIATE_TEST_SUITE_P(NegativeWithoutSuffix, PrettyValueShortForm,
                         testing::Values(ShortFormCase{-1, "-1"}, ShortFormCase{-1500, "-1500"},
                                         ShortFormCase{-999999, "-999999"},
                                         ShortFormCase{-12345678, "-12345680"}));

// Past the last suffix the mantissa grows instead.
INSTANTIATE_TEST_SUITE_P(BeyondLastSuffix, PrettyValueShortForm,
                         testing::Values(ShortFormCase{1000000000000000000, "1000Q"},
                                         ShortFormCase{std::numeric_limits<int64_t>::max(), "9223.4Q"}));

struct PartsCase {
    int64_t number;
    float value;
    const char* prefix;
};

std::ostream& operator<<(std::ostream& out, const PartsCase& c) {
    return out << c.number;
}

class PrettyValueParts : public testing::TestWithParam<PartsCase> {};

TEST_P(PrettyValueParts, SplitsNumberAndSuffix) {
    const PartsCase& c = GetParam();
    const PrettyValue pretty(c.number);
    // This is the rounded mantissa, not the raw quotient: 12345 gives 12.3, and 999999 gives 1000
    // with the suffix K. Without a suffix it is the number itself, as for -1500.
    EXPECT_FLOAT_EQ(pretty.m_Value(), c.value);
    EXPECT_EQ(pretty.m_Prefix(), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(Parts, PrettyValueParts,
                         testing::Values(PartsCase{0, 0.0f, ""}, PartsCase{999, 999.0f, ""},
                                         PartsCase{-1500, -1500.0f, ""}, PartsCase{1500, 1.5f, "K"},
                                         PartsCase{12345, 12.3f, "K"}, PartsCase{999999, 1000.0f, "K"},
                                         PartsCase{2500000000, 2.5f, "B"},
                                         PartsCase{1000000000000000000, 1000.0f, "Q"}));

// A global locale with a decimal comma and thousands grouping must change neither the text nor its parse.
class PrettyValueUnderCommaLocale : public testing::Test {
protected:
    // With this facet 1500.5 would be written as 1.500,5, so formatting or parsing that goes
    // through the global locale shows up in the results.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string holds group sizes as char values, so this is one char of value 3, meaning
        // groups of three digits, and not the digit character.
        std::string do_grouping() const override { return "\3"; }
    };

    void SetUp() override {
        // The new locale takes ownership of the facet and deletes it with its last reference. The
        // call returns the locale in force before, which TearDown must put back, or the comma
        // would leak into later tests of the same process.
        m_Previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    }
    void TearDown() override { std::locale::global(m_Previous); }

    std::locale m_Previous;
};

TEST_F(PrettyValueUnderCommaLocale, KeepsDecimalPoint) {
    EXPECT_EQ(PrettyValue::GetPrettyValue(1500), "1.5K");
    EXPECT_EQ(PrettyValue::GetPrettyValue(-1500), "-1500");
    EXPECT_EQ(PrettyValue::GetPrettyValue(2500000000), "2.5B");
    EXPECT_FLOAT_EQ(PrettyValue(12345).m_Value(), 12.3f);
}

// The form every number on screen takes, whole or not, up or down.
struct ShortTextCase {
    double value;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ShortTextCase& c) {
    return out << c.value;
}

class PrettyValueShortText : public testing::TestWithParam<ShortTextCase> {};

TEST_P(PrettyValueShortText, WritesTheOneShortForm) {
    EXPECT_EQ(PrettyValue::ShortText(GetParam().value), GetParam().text);
}

// Hundredths survive below one thousand (0.75, -0.01), while 0.004 and -0.004 round to 0, the
// latter without its minus sign. 1.1f is slightly more than 1.1 as a double and must still read
// 1.1. 999.96 already reads 1K. 1e30 does not fit into an int64_t and gives the same text as the
// largest one; NaN and infinity read 0.
INSTANTIATE_TEST_SUITE_P(Numbers, PrettyValueShortText,
                         testing::Values(ShortTextCase{50.0, "50"}, ShortTextCase{0.0, "0"},
                                         ShortTextCase{-0.004, "0"}, ShortTextCase{-0.01, "-0.01"},
                                         ShortTextCase{1.5, "1.5"}, ShortTextCase{0.75, "0.75"},
                                         ShortTextCase{1.1f, "1.1"}, ShortTextCase{0.004, "0"},
                                         ShortTextCase{999.0, "999"}, ShortTextCase{999.96, "1K"},
                                         ShortTextCase{1400.0, "1.4K"}, ShortTextCase{-200.0, "-200"},
                                         ShortTextCase{-1500.0, "-1.5K"}, ShortTextCase{2500000000.0, "2.5B"},
                                         ShortTextCase{1e30, "9223.4Q"},
                                         ShortTextCase{std::numeric_limits<double>::quiet_NaN(), "0"},
                                         ShortTextCase{std::numeric_limits<double>::infinity(), "0"}));

// The helper has to give the same text and suffix as a PrettyValue built directly.
TEST(CustomUtilitiesPrettyValue, WrapsNumber) {
    const PrettyValue pretty = Corvane::Custom::Utilities::CustomUtilities::PrettyValue(1500);
    EXPECT_EQ(pretty.m_PrettyValue(), "1.5K");
    EXPECT_EQ(pretty.m_Prefix(), "K");
}

}  // namespace
