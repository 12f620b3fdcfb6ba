#pragma once

#include <memory>

#include "data/local/LocalData.h"

namespace Corvane::Data::Local {

// The player's switches.
class SettingsData final : public Core::Data::Local::LocalData {
public:
    bool m_IsSoundOn = true;
    bool m_IsHapticOn = true;
    bool IsHatOn = false;  // set for good once the hat has been picked up

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<SettingsData>(*this);
    }
    bool operator==(const SettingsData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_IsSoundOn", m_IsSoundOn);
        v("m_IsHapticOn", m_IsHapticOn);
        v("IsHatOn", IsHatOn);
    }
};

}  // namespace Corvane::Data::Local
