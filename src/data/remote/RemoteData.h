#pragma once
// Bases of the remotely tunable records and the record of the JSON last taken for a key.

#include <string>

namespace Corvane::Core::Data {

// Base of the records whose values can come from the remote configuration.
class RemoteData {
public:
    virtual ~RemoteData() = default;

    bool operator==(const RemoteData&) const { return true; }

    template <class V>
    void Fields(V&) {}

protected:
    RemoteData() = default;
    RemoteData(const RemoteData&) = default;
    RemoteData& operator=(const RemoteData&) = default;
};

struct RemoteOutPut {
    std::string m_Key;
    std::string m_OutPut;  // the JSON text last taken for the key

    bool operator==(const RemoteOutPut&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Key", m_Key);
        v("m_OutPut", m_OutPut);
    }
};

}  // namespace Corvane::Core::Data
