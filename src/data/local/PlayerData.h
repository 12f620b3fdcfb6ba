#pragma once
// The player's saved record and the coin operations every spending or earning goes through. The
// record lives in the persistent data folder as one compact JSON line; it is read once at start-up and
// written only by SaveData (the game manager's periodic and quit saves, and ResetData).
//
// Other code reaches the record through PlayerData::Instance()->m_Data at the moment of use and keeps
// no reference into it: loading replaces it and the saved upgrade list is rebuilt wholesale.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "data/local/GameData.h"
#include "platform/services/AnalyticsService.h"

namespace Corvane::Data::Local {

class PlayerData final : public Core::Utilities::SingletonScriptableObject<PlayerData> {
public:
    static constexpr const char* FileName = "data.json";
    static constexpr const char* LogTag = "PlayerData";

    GameData m_Data;

    // The save file: the persistent data folder + "/data.json".
    std::string DataPath() const;

    // Reads the save file into m_Data. A missing file, or one that holds no record, gives a new record;
    // a file that is there but unreadable is first kept aside (see KeepAside) so that the next save
    // cannot erase the progress it may still hold.
    void LoadData();
    // Writes m_Data to the save file, replacing it whole; the previous file survives a failed write.
    // Returns whether the file was written (a failure is logged and retried by the next save).
    bool SaveData();
    // A new record, written at once.
    void ResetData();

    void IncreaseCoin(int64_t _amount, const std::string& _source);
    // _params: what the transaction was for, beside its source (the shop names the item).
    void DecreaseCoin(int64_t _amount, const std::string& _source,
                      const Platform::AnalyticsParams& _params = {});
    void IncreaseInGameCoin(int32_t _amount, const std::string& _source);
    void DecreaseInGameCoin(int32_t _amount, const std::string& _source);

    // A fresh in-level balance of 0, when play starts.
    void CreateInGameCurrencies();
    // Credits the level's coins to the saved balance, when the player moves on.
    void SaveInGameCurrencies();

    template <class V>
    void Fields(V& v) {
        v("m_Data", m_Data);
    }

private:
    // The level number reported with transactions: the saved level index + 1.
    int64_t LevelNumber() const;
    // data.json.bad, data.json.bad.1 ... data.json.bad.9.
    static std::string KeptAsideName(const std::string& path, int index);
    // The first free name for a kept copy; when all ten are taken the oldest copy is dropped for it.
    static std::string FreeAsideName(const std::string& path);
    // Moves an unusable save file to a free kept-aside name; returns where it went.
    std::string KeepAside(const std::string& path, const std::string& text, bool haveText);
    // Brings values the game cannot run with back into range, adding each change to `repairs`.
    void CheckLoadedRecord(const std::string& path, std::vector<std::string>& repairs);
    // Before the first save over a file that loaded with repairs, writes that file's text to a kept-aside
    // name and logs what was repaired; on failure m_RepairedOriginal stays set and the save waits.
    void KeepRepairedOriginal(const std::string& path);

    // The text of the save file while the record loaded from it holds repairs not yet saved over it.
    std::optional<std::string> m_RepairedOriginal;
    std::vector<std::string> m_Repairs;
};

}  // namespace Corvane::Data::Local
