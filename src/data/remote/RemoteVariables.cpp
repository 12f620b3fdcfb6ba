/*
 * Replaces the local tuning records with those the remote configuration returns. Each local record
 * is written as JSON and passed along with its key; the returned text is stored in m_OutPuts, read
 * into a new record and then put through the checks. Copies of the local records are made first,
 * because reading and checking fall back on them after the members have been overwritten.
 * m_IsReady turns true once the three checks have run.
 */
#include "data/remote/RemoteVariables.h"

#include "data/DataLog.h"
#include "data/remote/RemoteValueChecks.h"
#include "platform/Json.h"
#include "platform/services/Services.h"

namespace Corvane::Data::Remote {

namespace {

// A new key must be listed here as well, or its text is dropped when the asset has no entry for
// it.
const char* const kKeys[] = {RemoteVariables::ParametersKey, RemoteVariables::IncrementalKey,
                             RemoteVariables::LevelOrderKey};

// A fresh record read from the text, or the local record when the text holds no JSON object.
template <class T>
T TakeRecord(const std::string& text, const char* key, const T& local) {
    T taken;
    if (Platform::ReadRecord(taken, text, std::string("remote value \"") + key + "\"")) return taken;
    LogWarning(RemoteVariables::LogTag,
               std::string("the value of \"") + key + "\" is not a JSON object; keeping the local values");
    return local;
}

}  // namespace

void RemoteVariables::Initialize() {
    m_IsReady = false;
    JsonToData();
}

void RemoteVariables::EnsureOutPutEntries() {
    for (const char* key : kKeys) {
        bool found = false;
        for (const auto& entry : m_OutPuts)
            found = found || entry.m_Key == key;
        if (!found) {
            LogWarning(LogTag, std::string("m_OutPuts has no entry for \"") + key + "\"; adding one");
            m_OutPuts.push_back({key, {}});
        }
    }
}

void RemoteVariables::DataToJson() {
    // Without an entry the taken text would be dropped and the key would silently stay local.
    EnsureOutPutEntries();
    const Platform::RemoteConfigService& remote = Platform::Services::GetRemoteConfig();
    SetOutput(ParametersKey, remote.GetValue(ParametersKey, Platform::WriteRecord(m_Parameters)));
    SetOutput(IncrementalKey, remote.GetValue(IncrementalKey, Platform::WriteRecord(m_IncrementalData)));
    SetOutput(LevelOrderKey, remote.GetValue(LevelOrderKey, Platform::WriteRecord(m_LevelOrderData)));
}

void RemoteVariables::JsonToData() {
    const Parameters localParameters = m_Parameters;
    const IncrementalData localIncremental = m_IncrementalData;
    const LevelOrderData localLevelOrder = m_LevelOrderData;
    m_LocalLevelOrder = localLevelOrder;

    // Writes out the current members, so it has to run while they still hold the local values.
    DataToJson();

    m_Parameters = TakeRecord(GetOutPut(ParametersKey), ParametersKey, localParameters);
    m_IncrementalData = TakeRecord(GetOutPut(IncrementalKey), IncrementalKey, localIncremental);
    m_LevelOrderData = TakeRecord(GetOutPut(LevelOrderKey), LevelOrderKey, localLevelOrder);

    CheckParameters(m_Parameters);
    CheckIncremental(m_IncrementalData, localIncremental);
    CheckLevelOrder(m_LevelOrderData, localLevelOrder);

    m_IsReady = true;
}

void RemoteVariables::SetOutput(const std::string& _key, const std::string& _json) {
    for (auto& entry : m_OutPuts)
        if (entry.m_Key == _key) {
            // GetOutPut also stops at the first match, so with a repeated key both work on the
            // same entry.
            entry.m_OutPut = _json;
            return;
        }
}

std::string RemoteVariables::GetOutPut(const std::string& _key) const {
    for (const auto& entry : m_OutPuts)
        if (entry.m_Key == _key) return entry.m_OutPut;
    return {};
}

}  // namespace Corvane::Data::Remote
