#pragma once
// A data asset: a named record of editor-set values that lives for the whole run. Assets are loaded
// from the content folder (see AssetDatabase) or added in code; their run-time changes are not
// written back.

#include <string>

#include "platform/Object.h"

namespace Platform {

class SettingsAsset : public Object {
public:
    ~SettingsAsset() override = default;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Assets have no fields of their own in content; derived types list theirs.
    template <class V>
    void Fields(V&) {}

protected:
    SettingsAsset() = default;
    SettingsAsset(const SettingsAsset&) = default;

private:
    std::string m_Name;
};

}  // namespace Platform
