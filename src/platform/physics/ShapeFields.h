#pragma once
// The physics step's copy of a collider's own shape fields, and how it notices that they changed: shared
// by the colliders (for any kind) and the step (which compares the common kinds itself, without a call).

#include <cstdint>
#include <cstring>

namespace Platform {

// stored[0..] = fields, telling whether any differed bit for bit (NaN fields compare equal to
// themselves, so they do not rebuild the shape at every step).
template <class... F>
bool StoreShapeFields(float (&stored)[8], F... fields) {
    static_assert(sizeof...(F) <= 8);
    const float now[] = {static_cast<float>(fields)...};
    bool changed = false;
    for (size_t k = 0; k < sizeof...(F); ++k) {
        uint32_t a, b;
        std::memcpy(&a, &now[k], sizeof a);
        std::memcpy(&b, &stored[k], sizeof b);
        if (a != b) {
            stored[k] = now[k];
            changed = true;
        }
    }
    return changed;
}

}  // namespace Platform
