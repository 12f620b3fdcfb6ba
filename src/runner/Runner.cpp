/*
 * Ties the runner's parts together: starting and stopping go to the movement system and then to
 * the animation, and each state change is stored and announced by name through AnimationEvent. The
 * play events are listened to between OnEnable and OnDisable. Parts are looked up at each use, so
 * a missing one skips only its own step; the animation still changes without a movement system.
 */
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
    // Reached only by a value outside the enumerators above, which gives an empty name.
    return {};
}

void Runner::StartMove() {
    if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StartMove();
    ChangeAnimation(AnimationState::Running);
}

void Runner::StopMove(AnimationState state) {
    if (BaseMovementSystem* movement = m_MovementSystem.Get()) movement->StopMove();
    ChangeAnimation(state);
}

// The state is stored before the event is sent, so a listener that reads m_AnimState sees the new
// one. Setting the current state again announces it again.
void Runner::ChangeAnimation(AnimationState state) {
    m_AnimState = state;
    AnimationEvent.Invoke(AnimationStateName(state));
}

void Runner::UpdateSplineSettings() {
    Platform::SplineFollower* follower = m_SplineController.Get();
    if (!follower) return;
    follower->OffsetRadius = m_OffsetY;
    follower->RelativePosition = m_OffsetZ;
    // Refresh comes last, so that it works with both new offsets.
    follower->Refresh();
}

void Runner::OnEnable() {
    // Without an event manager there is nothing to register with, and the runner then gets no play
    // events.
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
    // The keys are tested one by one, so W and S in the same frame ask for a flight and then a
    // landing. A flight started by W does not recover by itself and stays up until a landing is
    // requested, for instance with S.
    if (Platform::Keyboard::KeyDown(Platform::Key::W))
        if (FlySystem* fly = m_FlySystem.Get()) fly->Fly();
    if (Platform::Keyboard::KeyDown(Platform::Key::S))
        if (FlySystem* fly = m_FlySystem.Get()) fly->Land();
}

}  // namespace Corvane::RunnerGenerator
