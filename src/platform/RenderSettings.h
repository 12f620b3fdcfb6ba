#pragma once
// Scene-wide rendering switches. The fog switch is global: a camera may flip it around its own
// rendering (and must put it back).

#include "platform/Color.h"

namespace Platform {

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.75f, 0.85f, 1.0f, 1.0f};
    static inline float fogStartDistance = 20.0f;
    static inline float fogEndDistance = 120.0f;
    static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};

    static void Reset() {
        fog = false;
        fogColor = {0.75f, 0.85f, 1.0f, 1.0f};
        fogStartDistance = 20.0f;
        fogEndDistance = 120.0f;
        ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
    }
};

}  // namespace Platform
