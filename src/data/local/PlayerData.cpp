#include "data/local/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/DataLog.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/services/Services.h"

namespace Corvane::Data::Local {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// How many set-aside copies are kept before the oldest is replaced.
constexpr int kMaxKeptAside = 10;

// A balance stops at the 64-bit limits instead of wrapping round to the other sign.
int64_t SaturatingAdd(int64_t value, int64_t amount) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    LogWarning(PlayerData::LogTag, " A coin balance reached the 64-bit limit; it stays there");
    return amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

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
    // A save cut short (the process killed mid-write) leaves its temporary file; the save itself is
    // still the previous one, whole.
    const std::string temporary = Platform::FileSystem::TemporaryOf(path);
    if (storage.Exists(temporary) && storage.Remove(temporary))
        LogInfo(LogTag, " Removed " + temporary + ", left by a save that did not finish");
    if (!storage.Exists(path)) {
        LogInfo(LogTag, " Player Data Can't Load. New Data Created");
        m_Data = GameData();
        return;
    }

    std::string text;
    const bool haveText = storage.ReadText(path, text);
    if (!haveText && !storage.IsRegularFile(path)) {
        // A FIFO or a device would block the start or never end; nothing in it is our progress.
        LogError(LogTag, " The save file " + path + " is not a regular file; starting from a new record");
        LogInfo(LogTag, " Player Data Can't Load. New Data Created");
        m_Data = GameData();
        m_RepairedOriginal.reset();
        return;
    }
    if (haveText && IsBlank(text)) {
        // An empty file holds no progress to protect: start over, as for a new player.
        LogWarning(LogTag, " The save file " + path + " is empty; starting from a new record");
        m_Data = GameData();
        LogInfo(LogTag, " Player Data Loaded " + path);
        return;
    }

    GameData loaded;
    std::vector<std::string> repairs;
    std::string problem = "it cannot be read";
    m_RepairedOriginal.reset();
    if (haveText && Platform::ReadRecord(loaded, text, path, &repairs, &problem)) {
        m_Data = loaded;
        CheckLoadedRecord(path, repairs);
        if (!repairs.empty()) {
            // The record now differs from the file: the file is kept as it was before a save replaces it.
            m_RepairedOriginal = text;
            m_Repairs = std::move(repairs);
            LogWarning(LogTag, " The save file " + path + " loaded with " + std::to_string(m_Repairs.size()) +
                                   " repair(s); the original is kept aside before the next save");
        }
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
                             (haveText ? " is not a valid record" : " cannot be read") + " (" + problem +
                             "); kept aside as " + aside);
    }
    LogInfo(LogTag, " Player Data Can't Load. New Data Created");
    m_Data = GameData();
}

std::string PlayerData::KeptAsideName(const std::string& path, int index) {
    return index == 0 ? path + ".bad" : path + ".bad." + std::to_string(index);
}

std::string PlayerData::FreeAsideName(const std::string& path) {
    Platform::Storage& storage = Platform::Services::GetStorage();
    for (int i = 0; i < kMaxKeptAside; ++i)
        if (!storage.Exists(KeptAsideName(path, i))) return KeptAsideName(path, i);
    // All names taken: they were filled in order, so the first is the oldest. Moving each one down a
    // name drops the oldest and keeps the order, and the last name is free for the newest.
    for (int i = 1; i < kMaxKeptAside; ++i)
        storage.Rename(KeptAsideName(path, i), KeptAsideName(path, i - 1));
    return KeptAsideName(path, kMaxKeptAside - 1);
}

std::string PlayerData::KeepAside(const std::string& path, const std::string& text, bool haveText) {
    Platform::Storage& storage = Platform::Services::GetStorage();
    const std::string target = FreeAsideName(path);
    if (storage.Rename(path, target)) return target;
    // Some folders let us write but not rename over an existing name: a copy protects the data too.
    if (haveText && storage.WriteText(target, text)) return target;
    return {};
}

void PlayerData::CheckLoadedRecord(const std::string& path, std::vector<std::string>& repairs) {
    auto repair = [&](const std::string& text) {
        LogWarning(LogTag, " " + path + ": " + text);
        repairs.push_back(text);
    };
    if (m_Data.m_CurrentLevelIndex < 0) {
        repair("m_CurrentLevelIndex " + std::to_string(m_Data.m_CurrentLevelIndex) + " is below 0; using 0");
        m_Data.m_CurrentLevelIndex = 0;
    }
    if (!std::isfinite(m_Data.HighScore) || m_Data.HighScore < 0.0f) {
        repair("HighScore " + std::to_string(m_Data.HighScore) + " is not a distance; using 0");
        m_Data.HighScore = 0.0f;
    }
}

void PlayerData::KeepRepairedOriginal(const std::string& path) {
    if (!m_RepairedOriginal) return;
    Platform::Storage& storage = Platform::Services::GetStorage();
    const std::string target = FreeAsideName(path);
    std::string list;
    for (const std::string& repair : m_Repairs)
        list += (list.empty() ? "" : "; ") + repair;
    if (!storage.WriteText(target, *m_RepairedOriginal)) {
        // Saving over it anyway would lose it: the save waits for the next period.
        LogError(LogTag,
                 " The save file " + path + " loaded with repairs and cannot be kept aside as " + target);
        return;
    }
    LogWarning(LogTag, " The save file as it was before its repairs is kept aside as " + target +
                           "; repaired: " + list);
    m_RepairedOriginal.reset();
    m_Repairs.clear();
}

bool PlayerData::SaveData() {
    // The record is held by value, so there is no earlier record object that other code could still
    // be writing to: serialising the live record is enough.
    const std::string path = DataPath();
    KeepRepairedOriginal(path);
    if (m_RepairedOriginal) return false;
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
    // The player asked to start over: what the old file held is given up on purpose.
    m_RepairedOriginal.reset();
    m_Repairs.clear();
    SaveData();
}

void PlayerData::IncreaseCoin(int64_t _amount, const std::string& _source) {
    Currency& coin = m_Data.m_Currencies.m_Coin;
    coin.m_Value = SaturatingAdd(coin.m_Value, _amount);
    Platform::Services::GetAnalytics().Transaction("coin", LevelNumber(), _amount, coin.m_Value, _source);
}

void PlayerData::DecreaseCoin(int64_t _amount, const std::string& _source,
                              const Platform::AnalyticsParams& _params) {
    Currency& coin = m_Data.m_Currencies.m_Coin;
    coin.m_Value = SaturatingAdd(coin.m_Value, _amount == INT64_MIN ? INT64_MAX : -_amount);
    Platform::Services::GetAnalytics().Transaction("coin", LevelNumber(), -_amount, coin.m_Value, _source,
                                                   _params);
}

void PlayerData::IncreaseInGameCoin(int32_t _amount, const std::string& _source) {
    Currency& coin = m_Data.m_InGameCurrencies.m_Coin;
    coin.m_Value = SaturatingAdd(coin.m_Value, _amount);
    // In-level transactions report the saved balance: the in-level one is not money yet.
    Platform::Services::GetAnalytics().Transaction("ingame_coin", LevelNumber(), _amount,
                                                   m_Data.m_Currencies.m_Coin.m_Value, _source);
}

void PlayerData::DecreaseInGameCoin(int32_t _amount, const std::string& _source) {
    Currency& coin = m_Data.m_InGameCurrencies.m_Coin;
    coin.m_Value = SaturatingAdd(coin.m_Value, -static_cast<int64_t>(_amount));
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
