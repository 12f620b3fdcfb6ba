/*
 * Lifts the runner's movement container to a height and, on request, brings it down again after a
 * pause, changing animations along the way. The short StartModify packs its arguments by name and
 * DOModify unpacks them, so the keys must match in both.
 */
#include "runner/FlyModifier.h"

#include "platform/Transform.h"

namespace Corvane::RunnerGenerator {

void FlyModifier::StartModify(float height, float duration, bool recover, Callback callback) {
    StartModify(ModifierParams{{"Height", height}, {"Duration", duration}, {"Recover", recover}},
                std::move(callback));
}

void FlyModifier::ApplyHeight(float current, float target, float t) {
    ApplyContainerHeight(m_MovementContainer.Get(), current, target, t);
}

Platform::TimedTask FlyModifier::DOFly(float height) {
    const Platform::GameObject* container = m_MovementContainer.Get();
    // Read once before easing; reading it at every step would blend from a moving start.
    const float start = container ? container->GetTransform()->LocalPosition().y : 0.0f;
    co_await Ease(m_JumpSpeed, [this, start, height](float f) { ApplyHeight(start, height, f); });
}

Platform::TimedTask FlyModifier::DOModify(ModifierParams params, Callback callback) {
    const float height = ParamFloat(params, "Height");
    const float duration = ParamFloat(params, "Duration");
    const bool recover = ParamBool(params, "Recover");
    // The runner is fetched anew after each wait, since it may be gone by then.
    const Platform::Ref<Runner> runner = m_Runner;
    if (height > 0.0f) {
        if (Runner* r = runner.Get()) {
            // Saved before the change to Jumping, so that landing can restore what played before
            // the flight.
            m_LastState = r->m_AnimState;
            if (Platform::Animator* animator = r->m_Animator.Get())
                animator->SetFloat("JumpSpeed", m_JumpSpeed);
            r->ChangeAnimation(Runner::AnimationState::Jumping);
        }
        co_await DOFly(height);
        if (Runner* r = runner.Get()) r->ChangeAnimation(Runner::AnimationState::Flying);
    } else {
        // A height of 0 or less is a request to land.
        if (Runner* r = runner.Get()) r->ChangeAnimation(Runner::AnimationState::Landing);
        co_await DOFly(height);
        if (Runner* r = runner.Get()) r->ChangeAnimation(m_LastState);
    }
    // Without recovery the runner stays at the new height and duration is not used.
    if (!recover) {
        if (callback) callback();
        co_return;
    }
    co_await Platform::WaitForSeconds{duration};
    if (Runner* r = runner.Get()) r->ChangeAnimation(Runner::AnimationState::Landing);
    co_await DOFly(0.0f);
    if (Runner* r = runner.Get()) r->ChangeAnimation(m_LastState);
    if (callback) callback();
}

}  // namespace Corvane::RunnerGenerator
