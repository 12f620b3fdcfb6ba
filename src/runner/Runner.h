#pragma once
// The generic single-character runner: it rides a SplineFollower on its own object, a movement system
// starts, stops and steers it, and jump and fly systems lift it through its modifiers. Below it sit a
// movement container (shifted sideways and lifted) and, inside that, a rotation container (turned
// about the vertical axis). It starts moving at "PlayStart" and stops at "PlayEnd".

#include <cstdint>
#include <string>
#include <vector>

#include "flow/EventParams.h"
#include "gang/AnimationEvent.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Renderer.h"
#include "platform/animation/Animator.h"
#include "platform/spline/SplineFollower.h"

namespace Corvane::RunnerGenerator {

class BaseMovementSystem;
class JumpSystem;
class FlySystem;
class SpeedModifier;
class JumpModifier;
class FlyModifier;

class Runner : public Platform::ObjectBehaviour {
public:
    enum class AnimationState : int32_t {
        Idle = 0,
        Walking = 1,
        Running = 2,
        Death = 3,
        Jumping = 4,
        Flying = 5,
        Falling = 6,
        Landing = 7,
        Dance = 8,
    };
    // The state's name exactly as the enum spells it ("Running"); empty for a value outside it.
    static std::string AnimationStateName(AnimationState state);

    ::AnimationEvent AnimationEvent;  // invoked with the name of every new animation state
    Platform::Ref<Platform::SplineFollower> m_SplineController;
    Platform::Ref<Platform::GameObject> m_MovementContainer;
    Platform::Ref<Platform::GameObject> m_RotationContainer;
    Platform::Ref<Platform::Animator> m_Animator;
    std::vector<Platform::Ref<Platform::Renderer>> m_Renderers;  // recoloured by colour gates
    Platform::Ref<BaseMovementSystem> m_MovementSystem;
    Platform::Ref<JumpSystem> m_JumpSystem;
    Platform::Ref<FlySystem> m_FlySystem;
    Platform::Ref<SpeedModifier> m_SpeedModifier;
    Platform::Ref<JumpModifier> m_JumpModifier;
    Platform::Ref<FlyModifier> m_FlyModifier;
    AnimationState m_AnimState = AnimationState::Idle;
    float m_OffsetY = 0.0f;  // the follower's offset radius
    float m_OffsetZ = 0.0f;  // the follower's relative position on the track, 0..1

    Runner() = default;

    void StartMove();
    void StopMove(AnimationState state);
    void Die() { StopMove(AnimationState::Death); }
    void StopIdle() { StopMove(AnimationState::Idle); }
    void Win() { StopMove(AnimationState::Dance); }
    void ChangeAnimation(AnimationState state);
    // The editor's validation step: puts the follower at m_OffsetZ, raised by m_OffsetY.
    void UpdateSplineSettings();

    template <class V>
    void Fields(V& v) {
        v("AnimationEvent", AnimationEvent);
        v("m_SplineController", m_SplineController);
        v("m_MovementContainer", m_MovementContainer);
        v("m_RotationContainer", m_RotationContainer);
        v("m_Animator", m_Animator);
        v("m_Renderers", m_Renderers);
        v("m_MovementSystem", m_MovementSystem);
        v("m_JumpSystem", m_JumpSystem);
        v("m_FlySystem", m_FlySystem);
        v("m_SpeedModifier", m_SpeedModifier);
        v("m_JumpModifier", m_JumpModifier);
        v("m_FlyModifier", m_FlyModifier);
        v("m_AnimState", m_AnimState);
        v("m_OffsetY", m_OffsetY);
        v("m_OffsetZ", m_OffsetZ);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnPlayStart(const Managers::EventParams&) { StartMove(); }
    void OnPlayEnd(const Managers::EventParams&) { StopMove(AnimationState::Idle); }
};

}  // namespace Corvane::RunnerGenerator
