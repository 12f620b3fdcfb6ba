/*
 * Keeps upgrade levels in step between the remote property list, which holds the working level of
 * each property, and the player's saved list. Init copies saved levels into the properties when
 * the game setup starts. IncrementValue then takes the coins, raises the level, has
 * UpdatePlayerData rebuild the saved list and tells the listeners last. Both lists are fetched
 * through accessors that return references to their owners' vectors, so replacing or growing a
 * list invalidates pointers that GetProperty returned.
 */
#include "economy/IncrementalManager.h"

#include "core/Logger.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "platform/Log.h"

namespace Corvane::IncrementalIdle {

namespace {

// Stand-ins while a record is missing (a test without assets): reads see an empty list and writes
// go nowhere, rather than crash.
template <class T>
std::vector<T>& Detached() {
    static std::vector<T> empty;
    empty.clear();
    return empty;
}

}  // namespace

std::vector<IncrementalProperty>& IncrementalManager::m_IncrementalProperties() {
    auto* remote = Data::Remote::RemoteVariables::Instance();
    return remote ? remote->m_IncrementalData.m_List : Detached<IncrementalProperty>();
}

void IncrementalManager::set_m_IncrementalProperties(const std::vector<IncrementalProperty>& properties) {
    m_IncrementalProperties() = properties;
}

std::vector<Data::Local::IncrementalProperty>& IncrementalManager::m_PlayerPropertyData() {
    auto* player = Data::Local::PlayerData::Instance();
    return player ? player->m_Data.m_IncrementalData.m_Data : Detached<Data::Local::IncrementalProperty>();
}

void IncrementalManager::set_m_PlayerPropertyData(
    const std::vector<Data::Local::IncrementalProperty>& levels) {
    m_PlayerPropertyData() = levels;
}

void IncrementalManager::OnCreate() {
    SingletonComponent::OnCreate();
    // Levels are restored once per game start, by the registered manager.
    auto& started = Managers::GameManager::SetupStarted();
    // The lambda holds a bare this, so the connection is kept in a member that ends it with the
    // manager.
    m_GameSetup = Platform::ScopedConnection(started, started.Connect([this] {
        // A second manager that is not the registered instance leaves the levels alone.
        if (Instance() == this) Init();
    }));
}

void IncrementalManager::Init() {
    std::vector<IncrementalProperty>& properties = m_IncrementalProperties();
    std::vector<Data::Local::IncrementalProperty>& saved = m_PlayerPropertyData();
    // A new player gets a record at level index 0 for each listed property. A property added to
    // the list later gets no record here; UpdatePlayerData adds it at the next purchase.
    if (saved.empty()) {
        for (const IncrementalProperty& property : properties) {
            Data::Local::IncrementalProperty record;
            record.m_Id = property.m_Id;
            record.m_LevelIndex = 0;
            saved.push_back(record);
        }
    }
    for (const Data::Local::IncrementalProperty& record : saved) {
        for (IncrementalProperty& property : properties) {
            if (property.m_Id != record.m_Id) continue;
            // The saved level is outside input: a table that became shorter keeps the player at its top.
            const int32_t index = property.ClampIndex(record.m_LevelIndex);
            if (index != record.m_LevelIndex)
                Platform::Log::Warning(
                    "IncrementalManager: saved level " + std::to_string(record.m_LevelIndex) + " of \"" +
                    record.m_Id + "\" is outside its table of " + std::to_string(property.m_Values.size()) +
                    "; using " + std::to_string(index));
            property.m_CurrentValueIndex = index;
            // Ids are expected to be unique: if the list repeats one, only the first property
            // takes the saved level, the same one GetProperty finds.
            break;
        }
    }
}

IncrementalProperty* IncrementalManager::GetProperty(const std::string& _propertyId) {
    for (IncrementalProperty& property : m_IncrementalProperties())
        if (property.m_Id == _propertyId) return &property;
    Core::Logger::LogError(GetGameObject()->Name(), "Property Not Found (" + _propertyId + ")");
    return nullptr;
}

bool IncrementalManager::IncrementValue(const std::string& _propertyId) {
    // The checks up to the payment change nothing, so a refused purchase leaves coins and level as
    // they were.
    IncrementalProperty* property = GetProperty(_propertyId);
    if (!property) return false;
    auto* player = Data::Local::PlayerData::Instance();
    if (!player) {
        Platform::Log::Error("IncrementalManager: no player data to pay for \"" + _propertyId + "\"");
        return false;
    }
    const int64_t balance = player->m_Data.m_Currencies.m_Coin.m_Value;
    const IncrementalValue* next = property->GetNextValue();
    if (!next) {
        Platform::Log::Info("Max Level (" + _propertyId + ")");
        return false;
    }
    // A cost equal to the balance is accepted: 100 coins buy a step costing 100, while 99 do not.
    if (next->m_Cost > balance) {
        Platform::Log::Info("Insufficient Coin (" + _propertyId + ")");
        return false;
    }
    // The cost has to be read before IncrementValue, because afterwards the next step is a
    // different one.
    player->DecreaseCoin(next->m_Cost, "incremental_" + _propertyId + "_payout");
    property->IncrementValue();
    // Done before the signal, so listeners that look at the saved list already find the new level.
    UpdatePlayerData();
    if (!onPropertyUpgraded.Empty()) {
        // The listeners get their own copy: one of them may buy again and grow the table's owner.
        const IncrementalValue reached = *property->GetCurrentValue();
        onPropertyUpgraded.Invoke(_propertyId, reached);
    }
    return true;
}

void IncrementalManager::UpdatePlayerData() {
    // Built apart from the saved list, because the second loop still has to read the old records.
    // With properties A and B listed and A and C saved, the result is A, B, C.
    std::vector<Data::Local::IncrementalProperty> rebuilt;
    const std::vector<IncrementalProperty>& properties = m_IncrementalProperties();
    for (const IncrementalProperty& property : properties) {
        Data::Local::IncrementalProperty record;
        record.m_Id = property.m_Id;
        record.m_LevelIndex = property.m_CurrentValueIndex;
        rebuilt.push_back(record);
    }
    // A saved upgrade the remote list leaves out (for now) keeps its level: the list may come back.
    for (const Data::Local::IncrementalProperty& saved : m_PlayerPropertyData()) {
        bool listed = false;
        for (const IncrementalProperty& property : properties)
            listed = listed || property.m_Id == saved.m_Id;
        // If the whole remote list is missing, nothing is listed and every saved record is carried
        // over unchanged.
        if (!listed) rebuilt.push_back(saved);
    }
    m_PlayerPropertyData() = std::move(rebuilt);
}

}  // namespace Corvane::IncrementalIdle
