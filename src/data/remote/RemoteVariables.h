#pragma once
// The game's tuning values. The asset's own records are the local defaults; at start-up each is
// written to JSON, offered to the remote configuration as the default of its key, and the text that
// comes back is read into a fresh record that the game uses for the rest of the run.
//
// Other code reads the records through RemoteVariables::Instance() at the moment of use and keeps no
// reference into them: JsonToData replaces them.

#include <string>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "data/remote/IncrementalData.h"
#include "data/remote/LevelOrderData.h"
#include "data/remote/Parameters.h"
#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

class RemoteVariables final : public Core::Utilities::SingletonScriptableObject<RemoteVariables> {
public:
    static constexpr const char* ParametersKey = "Parameters";
    static constexpr const char* IncrementalKey = "Incremental";
    static constexpr const char* LevelOrderKey = "LevelOrder";
    static constexpr const char* LogTag = "RemoteVariables";

    bool m_IsReady = false;    // the three records have been taken
    bool m_UseRemote = false;  // editor switch; the remote configuration is always asked
    Parameters m_Parameters;
    IncrementalData m_IncrementalData;
    LevelOrderData m_LevelOrderData;
    std::vector<Core::Data::RemoteOutPut> m_OutPuts;  // the JSON taken for each key

    // Clears m_IsReady, then JsonToData.
    void Initialize();
    // Takes the three values (the local records as defaults) and reads them into fresh records. A value
    // that is not a JSON object keeps the local record; values the game cannot run with are brought
    // back into range with a warning (see RemoteValueChecks.h). Synchronous.
    void JsonToData();
    // Only the taking half of JsonToData: fills m_OutPuts, reads nothing.
    void DataToJson();

    // The first entry of the key gets the text; nothing happens when there is none.
    void SetOutput(const std::string& _key, const std::string& _json);
    // The text of the first entry of the key, or the empty text.
    std::string GetOutPut(const std::string& _key) const;
    // The asset's own level order, as it was before the taken values replaced it.
    const LevelOrderData& LocalLevelOrder() const { return m_LocalLevelOrder; }

    template <class V>
    void Fields(V& v) {
        v("m_UseRemote", m_UseRemote);
        v("m_Parameters", m_Parameters);
        v("m_IncrementalData", m_IncrementalData);
        v("m_LevelOrderData", m_LevelOrderData);
        v("m_OutPuts", m_OutPuts);
    }

private:
    // Adds an entry for each of the three keys that has none, so their values can be kept.
    void EnsureOutPutEntries();

    LevelOrderData m_LocalLevelOrder;
};

// The remote parameters of the loaded remote values; null before they are loaded.
inline Parameters* RemoteParameters() {
    auto* remote = RemoteVariables::Instance();
    return remote ? &remote->m_Parameters : nullptr;
}

// The remote parameters, or their defaults while no remote values are loaded.
inline const Parameters& ParametersOrDefaults() {
    static const Parameters defaults;
    const Parameters* parameters = RemoteParameters();
    return parameters ? *parameters : defaults;
}

}  // namespace Corvane::Data::Remote
