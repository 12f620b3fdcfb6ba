#include "runner/Runner.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "platform/input/Keyboard.h"
#include "runner/BaseMovementSystem.h"
#include "runner/FlySystem.h"
#include "runner/JumpSystem.h"

namespace Corvane::RunnerGenerator {

using Managers::EventListener;
using Managers::EventManager;

std::string Runner::AnimationStateName(AnimationState state) {
    switch (state) {
        case AnimationState::Idle:
            return "Idle";
        case AnimationState::Walking:
            return "Walking";
        case AnimationState::Running:
            return "Running";
        case AnimationState::Death:
            return "Death";
        case AnimationState::Jumping:
            return "Jumping";
        case AnimationState::Flying:
            return "Flying";
        case AnimationState::Falling:
            return "Falling";
        case AnimationState::Landing:
            return "Landing";
        case AnimationState::Dance:
            return "Dance";
    }
    return {};
}

Runner::Runner(const Runner& other)
    : ObjectBehaviour(other),
      m_SplineController(other.m_SplineController),
      m_MovementContainer(other.m_MovementContainer),
      m_RotationContainer(other.m_RotationContainer),
      m_Animator(other.m_Animator),
      m_Renderers(other.m_Renderers),
      m_MovementSystem(other.m_MovementSystem),
      m_JumpSystem(other.m_JumpSystem),
      m_FlySystem(other.m_FlySystem),
      m_SpeedModifier(other.m_SpeedModifier),
      m_JumpModifier(other.m_JumpModifier),
      m_FlyModifier(other.m_FlyModifier),
      m_AnimState(other.m_AnimState),
      m_OffsetY(other.m_OffsetY),
      m_OffsetZ(other.m_OffsetZ) {
    AnimationEvent.bindings = other.AnimationEvent.bindings;
}

void Runner::StartMove() {
    if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StartMove();
    ChangeAnimation(AnimationState::Running);
}

void Runner::StopMove(AnimationState state) {
    if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StopMove();
    ChangeAnimation(state);
}

void Runner::ChangeAnimation(AnimationState state) {
    m_AnimState = state;
    AnimationEvent.Invoke(AnimationStateName(state));
}

void Runner::UpdateSplineSettings() {
    Platform::SplineFollower* follower = m_SplineController.Get();
    if (!follower) return;
    follower->OffsetRadius = m_OffsetY;
    follower->RelativePosition = m_OffsetZ;
    follower->Refresh();
}

void Runner::OnEnable() {
    if (!EventManager::Instance()) return;
    EventManager::StartListening("PlayStart", EventListener::Bind<&Runner::OnPlayStart>(this));
    EventManager::StartListening("PlayEnd", EventListener::Bind<&Runner::OnPlayEnd>(this));
}

void Runner::OnDisable() {
    if (!EventManager::Instance()) return;
    EventManager::StopListening("PlayStart", EventListener::Bind<&Runner::OnPlayStart>(this));
    EventManager::StopListening("PlayEnd", EventListener::Bind<&Runner::OnPlayEnd>(this));
}

void Runner::OnUpdate() {
    // Development keys: keys are not part of a recording, so a replay of a run that used them differs.
    if (Platform::Keyboard::KeyDown(Platform::Key::A))
        if (JumpSystem* jump = m_JumpSystem.Get()) jump->Jump();
    if (Platform::Keyboard::KeyDown(Platform::Key::W))
        if (FlySystem* fly = m_FlySystem.Get()) fly->Fly();
    if (Platform::Keyboard::KeyDown(Platform::Key::S))
        if (FlySystem* fly = m_FlySystem.Get()) fly->Land();
}

}  // namespace Corvane::RunnerGenerator
