#pragma once
// Runs or freezes the riding animation of the gang's models: it runs during play and, in the hold
// mode, only while a finger is down. Sits beside the Animator it drives.

#include "flow/EventParams.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchService.h"

class RidingAnimationController final : public Platform::ObjectBehaviour {
public:
    RidingAnimationController() = default;
    // The Animator on the same object, looked up on first use and cached (null without one).
    Platform::Animator* Animator();

    // Level-loop listeners of "PlayStart" and "PlayEnd".
    void OnPlayStart(const Corvane::Managers::EventParams& params);
    void OnPlayEnd(const Corvane::Managers::EventParams& params);
    // Touch handlers; they change the speed only in the hold mode.
    void OnFingerDown(const Platform::Finger& finger);
    void OnFingerUp(const Platform::Finger& finger);

    template <class V>
    void Fields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSpeed(float speed);

    Platform::Ref<Platform::Animator> animator;
    Platform::ScopedConnection m_FingerDown;
    Platform::ScopedConnection m_FingerUp;
};
