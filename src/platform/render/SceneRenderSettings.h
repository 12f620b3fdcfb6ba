#pragma once
// A scene's look: fog and ambient light, applied to the global render settings when it is enabled.
// The main scene carries one; a level scene may carry its own to change the look while it is loaded.

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"
#include "platform/RenderSettings.h"

namespace Platform {

class SceneRenderSettings final : public ObjectBehaviour {
public:
    bool fog = true;
    Color fogColor{0.75f, 0.85f, 1.0f, 1.0f};
    float fogStartDistance = 20.0f;
    float fogEndDistance = 120.0f;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("ambientLight", ambientLight);
    }

protected:
    void OnEnable() override {
        RenderSettings::fog = fog;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogStartDistance = fogStartDistance;
        RenderSettings::fogEndDistance = fogEndDistance;
        RenderSettings::ambientLight = ambientLight;
    }
};

}  // namespace Platform
