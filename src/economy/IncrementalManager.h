#pragma once
// Upgrades bought with coins: restores each property's level from the save at start-up, buys the next
// level, writes the levels back into the save record and tells the gameplay that a property changed.
// It owns no data: the properties belong to the remote upgrade list, the levels' saved form to the
// player's record, both reached at the moment of use.

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "data/local/IncrementalData.h"
#include "data/remote/IncrementalProperty.h"
#include "platform/Signal.h"

namespace Corvane::IncrementalIdle {

class IncrementalManager final : public Core::Utilities::SingletonComponent<IncrementalManager> {
public:
    // Raised after every successful purchase with the property id and the step just reached.
    Platform::Signal<const std::string&, const IncrementalValue&> onPropertyUpgraded;
    std::string m_CSVFile;  // authoring source of the tables; not read while the game runs

    IncrementalManager() = default;
    template <class V>
    void Fields(V& v) {
        v("m_CSVFile", m_CSVFile);
    }

    // The remote upgrade list (empty when the remote values are missing).
    static std::vector<IncrementalProperty>& m_IncrementalProperties();
    static void set_m_IncrementalProperties(const std::vector<IncrementalProperty>& properties);
    // The saved levels.
    static std::vector<Data::Local::IncrementalProperty>& m_PlayerPropertyData();
    static void set_m_PlayerPropertyData(const std::vector<Data::Local::IncrementalProperty>& levels);

    void Init();
    // Buys the next level of the property; returns whether it was bought.
    bool IncrementValue(const std::string& _propertyId);
    // The first property with the id, or null (after logging "Property Not Found (id)").
    IncrementalProperty* GetProperty(const std::string& _propertyId);
    void UpdatePlayerData();

protected:
    void OnCreate() override;

private:
    Platform::ScopedConnection m_GameSetup;
};

}  // namespace Corvane::IncrementalIdle
