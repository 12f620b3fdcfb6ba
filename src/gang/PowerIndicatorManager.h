#pragma once
// The label that shows the gang's total power. One per level scene, a child of the gang: it keeps
// just behind the gang's last row, centred on its members, turns to face the main camera and shows
// its graphics only while the gang runs.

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
    // Shows the value as plain decimal digits.
    void SetText(int32_t value);

    template <class V>
    void Fields(V& v) {
        v("PowerText", PowerText);
        v("Graphics", Graphics);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    static constexpr float kHeight = 0.55f;        // centre above the track: the panel stays clear of it
    static constexpr float kBehindLastRow = 0.9f;  // gang units toward the camera from the rearmost member
    static constexpr float kHalfWidth = 0.8f;      // half the template's back plate, in gang units
    void FollowGang();
};
