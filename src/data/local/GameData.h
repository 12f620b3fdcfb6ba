#pragma once
// The saved record: everything the game remembers about the player between runs. Its field list is
// the save file's key order.

#include <cstdint>
#include <memory>

#include "data/local/CurrencyData.h"
#include "data/local/IncrementalData.h"
#include "data/local/LocalData.h"
#include "data/local/SettingsData.h"
#include "data/local/ShopSaveData.h"

namespace Corvane::Data::Local {

class GameData final : public Core::Data::Local::LocalData {
public:
    int32_t m_CurrentLevelIndex = 0;  // 0-based index into the level sequence
    float HighScore = 0.0f;           // longest endgame distance reached
    SettingsData m_Settings;
    CurrencyData m_Currencies{"Currency"};
    CurrencyData m_InGameCurrencies{"In Game Currency"};  // the level being played
    IncrementalData m_IncrementalData;
    ShopSaveData m_ShopData;  // shop item states, equipped items, hints shown

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<GameData>(*this);
    }
    bool operator==(const GameData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_CurrentLevelIndex", m_CurrentLevelIndex);
        v("HighScore", HighScore);
        v("m_Settings", m_Settings);
        v("m_Currencies", m_Currencies);
        v("m_InGameCurrencies", m_InGameCurrencies);
        v("m_IncrementalData", m_IncrementalData);
        v("m_ShopData", m_ShopData);
    }
};

}  // namespace Corvane::Data::Local
