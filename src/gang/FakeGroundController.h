#pragma once
// One multiplier platform of the endgame run-out: rests in its own colour and, when selected (the
// gang came to rest on it), sweeps once through a gradient and keeps the gradient's end colour.
// Colours go through a property block ("_BaseColor"), so the shared material never changes.

#include <cstdint>

#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/TimedTask.h"

class FakeGroundController final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kColorProperty = "_BaseColor";

    Platform::Ref<Platform::Renderer> GraphicsRenderer;
    Platform::Ref<Platform::TextLabel> MultiplyText;
    Platform::Color RuntimeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Gradient SelectionColorGradient;

    // Applies RuntimeColor to the surface.
    void SetColor();
    // Stores a new resting colour (applied at the next SetColor) and shows "X<multiplier>" at once.
    void ChangeColor(const Platform::Color& color, int32_t multiplier);
    // Starts one sweep through SelectionColorGradient.
    void Select();
    Platform::TimedTask SelectGroundCO(Platform::MaterialPropertyBlock block);

    template <class V>
    void Fields(V& v) {
        v("GraphicsRenderer", GraphicsRenderer);
        v("MultiplyText", MultiplyText);
        v("RuntimeColor", RuntimeColor);
        v("SelectionColorGradient", SelectionColorGradient);
    }

protected:
    void OnEnable() override { SetColor(); }

private:
    void Apply(Platform::MaterialPropertyBlock& block, const Platform::Color& color);
};
