/*
 * Turns a power value into a skin index by one pass over the thresholds.
 */
#include "gang/SkinWalk.h"

#include "data/remote/RemoteVariables.h"

namespace SkinWalk {

// Power 60 with thresholds 0, 10, 50 and two skins gives index 1: index 2 is reached but has no
// skin.
std::optional<size_t> ChooseSkin(float power, const std::vector<int32_t>& thresholds, size_t skinCount) {
    std::optional<size_t> candidate;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        if (!(power >= static_cast<float>(thresholds[i]))) continue;  // falling short does not stop the walk
        if (i >= skinCount) break;
        candidate = i;
    }
    return candidate;
}

std::vector<int32_t> PowerThresholds() {
    const auto* remote = Corvane::Data::Remote::RemoteVariables::Instance();
    return remote ? remote->m_Parameters.PowerRequarementsForLevelUp : std::vector<int32_t>{};
}

}  // namespace SkinWalk
