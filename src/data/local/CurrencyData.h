#pragma once
// Coin balances: one currency (the coin) per group. Group titles label the records for people and
// are not saved.

#include <cstdint>
#include <memory>
#include <string>

#include "core/PrettyValue.h"
#include "data/local/LocalData.h"

namespace Corvane::Data::Local {

class Currency final : public Core::Data::Local::LocalData {
public:
    explicit Currency(std::string groupTitle = "Coin") : GroupTitle(std::move(groupTitle)) {}

    int64_t m_Value = 0;     // the balance
    int64_t m_MaxValue = 0;  // saved, used by no rule

    // The balance in short form ("1.5K"), computed when read.
    std::string m_PrettyValue() const { return Core::Data::PrettyValue::GetPrettyValue(m_Value); }

    const std::string& GetGroupTitle() const { return GroupTitle; }

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<Currency>(*this);
    }
    bool operator==(const Currency&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Value", m_Value);
        v("m_MaxValue", m_MaxValue);
    }

private:
    std::string GroupTitle;
};

class CurrencyData final : public Core::Data::Local::LocalData {
public:
    explicit CurrencyData(std::string groupTitle = "Currency") : GroupTitle(std::move(groupTitle)) {}

    Currency m_Coin;

    const std::string& GetGroupTitle() const { return GroupTitle; }

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<CurrencyData>(*this);
    }
    bool operator==(const CurrencyData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Coin", m_Coin);
    }

private:
    std::string GroupTitle;
};

}  // namespace Corvane::Data::Local
