#pragma once
// The label above the gang that shows its total power. One per level scene; it turns to face the
// main camera and hides its graphics while the game waits for the tap to play.

#include <cstdint>

#include "core/SingletonComponent.h"
#include "platform/Object.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"

class PowerIndicatorManager final
    : public Corvane::Core::Utilities::SingletonComponent<PowerIndicatorManager> {
public:
    Platform::Ref<Platform::TextLabel> PowerText;
    Platform::Ref<Platform::Transform> Graphics;

    PowerIndicatorManager() = default;
    PowerIndicatorManager(const PowerIndicatorManager& other)
        : SingletonComponent(other), PowerText(other.PowerText), Graphics(other.Graphics) {}

    // Shows the value as plain decimal digits.
    void SetText(int32_t value);

    template <class V>
    void Fields(V& v) {
        v("PowerText", PowerText);
        v("Graphics", Graphics);
    }

protected:
    void OnUpdate() override;
};
