#pragma once
// The scene's one directional light: it shines along its object's forward (-Z). Without one, a light
// from above and slightly behind the camera is used. The ambient term is RenderSettings::ambientLight.

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

class DirectionalLight final : public ObjectBehaviour {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;

    // The most recently enabled light on an active object, or null.
    static DirectionalLight* Current();

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Bends the world downward (and sideways) with distance from the camera, so that a straight track
// reads as curving over a horizon. View-space offset: y -= curvature.y * d^2, x -= curvature.x * d^2
// with d the distance in front of the camera. Only drawing changes; physics sees the straight world.
class WorldBend final : public ObjectBehaviour {
public:
    float curvatureX = 0.0f;
    float curvatureY = 0.002f;

    // The most recently enabled bend on an active object, or null (the world is drawn straight).
    static WorldBend* Current();

    template <class V>
    void Fields(V& v) {
        v("curvatureX", curvatureX);
        v("curvatureY", curvatureY);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
