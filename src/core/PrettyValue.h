#pragma once
// Short text for coin balances and prices: 1500 reads "1.5K", 2500000000 reads "2.5B". The value is
// fixed at construction and every property recomputes its text from it.

#include <cstdint>
#include <string>

namespace Corvane::Core::Data {

class PrettyValue {
public:
    explicit PrettyValue(int64_t value);

    // The short form of the value.
    std::string m_PrettyValue() const;
    // The number part of the short form; below 1000 the value itself.
    float m_Value() const;
    // The suffix of the short form ("K" … "Q"); empty below 1000.
    std::string m_Prefix() const;

    // One decimal at most, then the suffix of the number's thousands group. Negative numbers have no
    // group and are written without a suffix (-1500 reads "-1500").
    static std::string GetPrettyValue(int64_t number);

    // The one short form of every number the player reads (labels, buttons, bars, pop-ups): whole
    // and fractional values alike. From 1000 on (either sign) it is the thousands form above, the
    // sign in front ("-1.5K"); below, at most two decimals without trailing zeros ("50", "1.5",
    // "0.75", "-200"). Not-a-number and infinities read "0": no counter of the game should show them.
    static std::string ShortText(double value);

private:
    int64_t m_LongValue;
};

}  // namespace Corvane::Core::Data
