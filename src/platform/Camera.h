#pragma once

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

// A camera renders the scene each frame, in order of depth. Behaviours on its object receive
// OnBeforeRender / OnAfterRender around its rendering.
class Camera final : public ObjectBehaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    float aspect = 1080.0f / 1920.0f;  // width / height; the renderer sets it from the viewport
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int32_t cullingMask = -1;  // layers drawn

    // The first enabled camera on an object tagged "MainCamera".
    static Camera* Main();

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("aspect", aspect);
        v("backgroundColor", backgroundColor);
        v("cullingMask", cullingMask);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
