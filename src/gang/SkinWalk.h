#pragma once
// The choice of a displayed skin from a power value: the thresholds are walked in list order and the
// last one reached picks its skin; a reached threshold beyond the last skin ends the walk. With
// ascending thresholds this is the highest reached threshold, capped at the strongest skin.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace SkinWalk {

// The index of the chosen skin, or nothing when no threshold is reached (or there are no skins).
// The comparison is in single precision, as the power is.
std::optional<size_t> ChooseSkin(float power, const std::vector<int32_t>& thresholds, size_t skinCount);

// The thresholds of the remote parameters (PowerRequarementsForLevelUp); empty without remote values.
std::vector<int32_t> PowerThresholds();

}  // namespace SkinWalk
