#pragma once
// One per skin: the start camera's field of view that suits the skin. When a skin becomes the
// member's look before play, the start camera (the level manager's StartSequenceCamera) eases to it.

#include "platform/ObjectBehaviour.h"
#include "platform/TimedTask.h"

class MemberCameraFovController final : public Platform::ObjectBehaviour {
public:
    // How fast the easing factor grows, per second of physics time.
    static constexpr float kEaseRate = 3.0f;

    float MemberFOV = 65.0f;  // degrees

    // Eases the start camera to MemberFOV, except during play (the start camera is no longer live).
    void ChangeFov();
    // Runs its first step at once, then one after each physics step, until the view reaches the target.
    Platform::TimedTask FOVChanger(float TargetFov);

    template <class V>
    void Fields(V& v) {
        v("MemberFOV", MemberFOV);
    }
};
