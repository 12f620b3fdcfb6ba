#pragma once
// The root of an interface: its object's RectTransform covers the whole screen in canvas units. An
// overlay canvas draws over every camera; a camera canvas draws with its world camera (the object
// tagged "UICamera", for instance). Without a world camera a camera canvas draws as an overlay.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Camera.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

enum class CanvasRenderMode : int32_t { Overlay = 0, Camera = 1 };

class Canvas final : public ObjectBehaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    Ref<Camera> worldCamera;
    int32_t sortingOrder = 0;

    // Every enabled canvas on an active object, of every world, in the order they were enabled.
    static const std::vector<Canvas*>& Active();

    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("sortingOrder", sortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0 };

// Scales its canvas so that a layout made for the reference resolution fits the screen: the scale
// follows the width (match 0), the height (match 1) or a blend of the two in between.
class CanvasScaler final : public ObjectBehaviour {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit on a screen of width x height pixels.
    float ScaleFactor(float width, float height) const;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace Platform
