/*
 * Holds the number helpers that other gang code shares, built so that extreme input gives a
 * defined result. Rounding goes through the saturating cast, and an upgrade's value goes through
 * the search by id, with a missing link on the way ending in 0.
 */
#include "gang/GangMath.h"

#include <cmath>
#include <limits>

#include "data/remote/RemoteVariables.h"

namespace GangMath {

int32_t ToInt32(double whole) {
    if (std::isnan(whole)) return 0;
    // The range is tested before the cast because casting an out-of-range double is undefined;
    // both limits are exact in a double.
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

int32_t Round(float value) {
    // The default floating-point environment rounds to nearest, halves to even.
    return ToInt32(std::nearbyint(static_cast<double>(value)));
}

int32_t Divide(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (a == std::numeric_limits<int32_t>::min() && b == -1) return std::numeric_limits<int32_t>::max();
    return a / b;
}

const Corvane::IncrementalIdle::IncrementalProperty* FindUpgrade(const std::string& id) {
    auto* remote = Corvane::Data::Remote::RemoteVariables::Instance();
    if (!remote) return nullptr;
    // The result points into the remote list itself, so it must not be kept across a change of
    // that list.
    for (const auto& property : remote->m_IncrementalData.m_List)
        if (property.m_Id == id) return &property;
    return nullptr;
}

float UpgradeValue(const std::string& id) {
    const auto* property = FindUpgrade(id);
    const auto* step = property ? property->GetCurrentValue() : nullptr;
    return step ? step->m_Value : 0.0f;
}

}  // namespace GangMath
