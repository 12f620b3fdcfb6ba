#include "data/local/PlayerData.h"

#include <algorithm>
#include <cctype>

#include "data/DataLog.h"
#include "platform/Json.h"
#include "platform/services/Services.h"

namespace Corvane::Data::Local {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// How many set-aside copies are kept before the oldest name is reused.
constexpr int kMaxKeptAside = 10;

}  // namespace

std::string PlayerData::DataPath() const {
    return Platform::Services::GetStorage().PersistentDataPath() + "/" + FileName;
}

int64_t PlayerData::LevelNumber() const {
    return static_cast<int64_t>(m_Data.m_CurrentLevelIndex) + 1;
}

void PlayerData::LoadData() {
    Platform::Storage& storage = Platform::Services::GetStorage();
    const std::string path = DataPath();
    if (!storage.Exists(path)) {
        LogInfo(LogTag, " Player Data Can't Load. New Data Created");
        m_Data = GameData();
        return;
    }

    std::string text;
    const bool haveText = storage.ReadText(path, text);
    if (haveText && IsBlank(text)) {
        // An empty file holds no progress to protect: start over, as for a new player.
        LogWarning(LogTag, " The save file " + path + " is empty; starting from a new record");
        m_Data = GameData();
        LogInfo(LogTag, " Player Data Loaded " + path);
        return;
    }

    GameData loaded;
    if (haveText && Platform::ReadRecord(loaded, text, path)) {
        m_Data = loaded;
        CheckLoadedRecord(path);
        LogInfo(LogTag, " Player Data Loaded " + path);
        return;
    }

    // Unreadable, or not a JSON object: the file may still hold progress that a person can recover,
    // so it must not be overwritten by the next save.
    const std::string aside = KeepAside(path, text, haveText);
    if (aside.empty()) {
        LogError(LogTag, " The save file " + path +
                             (haveText ? " is not a valid record" : " cannot be read") +
                             " and could not be kept aside; the next save replaces it");
    } else {
        LogError(LogTag, " The save file " + path +
                             (haveText ? " is not a valid record" : " cannot be read") + "; kept aside as " +
                             aside);
    }
    LogInfo(LogTag, " Player Data Can't Load. New Data Created");
    m_Data = GameData();
}

std::string PlayerData::KeepAside(const std::string& path, const std::string& text, bool haveText) {
    Platform::Storage& storage = Platform::Services::GetStorage();
    std::string target = path + ".bad";
    for (int i = 1; i < kMaxKeptAside && storage.Exists(target); ++i)
        target = path + ".bad." + std::to_string(i);
    if (storage.Rename(path, target)) return target;
    // Some folders let us write but not rename over an existing name: a copy protects the data too.
    if (haveText && storage.WriteText(target, text)) return target;
    return {};
}

void PlayerData::CheckLoadedRecord(const std::string& path) {
    if (m_Data.m_CurrentLevelIndex < 0) {
        LogWarning(LogTag, " " + path + ": m_CurrentLevelIndex " +
                               std::to_string(m_Data.m_CurrentLevelIndex) + " is below 0; using 0");
        m_Data.m_CurrentLevelIndex = 0;
    }
}

bool PlayerData::SaveData() {
    // The record is held by value, so there is no earlier record object that other code could still
    // be writing to: serialising the live record is enough.
    const std::string path = DataPath();
    const std::string text = Platform::WriteRecord(m_Data);
    if (!Platform::Services::GetStorage().WriteText(path, text)) {
        LogError(LogTag, " Player Data Can't Save " + path);
        return false;
    }
    LogInfo(LogTag, " Player Data Saved " + path);
    return true;
}

void PlayerData::ResetData() {
    m_Data = GameData();
    SaveData();
}

void PlayerData::IncreaseCoin(int64_t _amount, const std::string& _source) {
    Currency& coin = m_Data.m_Currencies.m_Coin;
    coin.m_Value += _amount;
    Platform::Services::GetAnalytics().Transaction("coin", LevelNumber(), _amount, coin.m_Value, _source);
}

void PlayerData::DecreaseCoin(int64_t _amount, const std::string& _source,
                              const Platform::AnalyticsParams& _params) {
    Currency& coin = m_Data.m_Currencies.m_Coin;
    coin.m_Value -= _amount;
    Platform::Services::GetAnalytics().Transaction("coin", LevelNumber(), -_amount, coin.m_Value, _source,
                                                   _params);
}

void PlayerData::IncreaseInGameCoin(int32_t _amount, const std::string& _source) {
    m_Data.m_InGameCurrencies.m_Coin.m_Value += _amount;
    // In-level transactions report the saved balance: the in-level one is not money yet.
    Platform::Services::GetAnalytics().Transaction("ingame_coin", LevelNumber(), _amount,
                                                   m_Data.m_Currencies.m_Coin.m_Value, _source);
}

void PlayerData::DecreaseInGameCoin(int32_t _amount, const std::string& _source) {
    m_Data.m_InGameCurrencies.m_Coin.m_Value -= _amount;
    Platform::Services::GetAnalytics().Transaction("ingame_coin", LevelNumber(),
                                                   -static_cast<int64_t>(_amount),
                                                   m_Data.m_Currencies.m_Coin.m_Value, _source);
}

void PlayerData::CreateInGameCurrencies() {
    m_Data.m_InGameCurrencies.m_Coin = Currency();
}

void PlayerData::SaveInGameCurrencies() {
    IncreaseCoin(m_Data.m_InGameCurrencies.m_Coin.m_Value, "ingame_coin_save");
}

}  // namespace Corvane::Data::Local
