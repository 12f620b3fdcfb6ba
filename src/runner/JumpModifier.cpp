/*
 * Plays a jump as one coroutine: rise, hold, fall, with an animation change before each phase and
 * the earlier state restored at the end. At the default speed of 2 the rise and the fall take
 * about half a second each, so a hold of 0.5 s makes a jump of about 1.5 s.
 */
#include "runner/JumpModifier.h"

#include "platform/Transform.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

namespace {

float ContainerHeight(const Platform::Ref<Platform::GameObject>& container) {
    const Platform::GameObject* object = container.Get();
    return object ? object->GetTransform()->LocalPosition().y : 0.0f;
}

}  // namespace

void JumpModifier::StartModify(float height, float duration, Callback callback) {
    StartModify(ModifierParams{{"Height", height}, {"Duration", duration}}, std::move(callback));
}

void JumpModifier::ApplyHeight(float current, float target, float t) {
    ApplyContainerHeight(m_MovementContainer.Get(), current, target, t);
}

Platform::TimedTask JumpModifier::DOJump(float height, float duration) {
    Runner* runner = m_Runner.Get();
    if (!runner) co_return;
    // The runner may be destroyed while the coroutine is suspended, so after each wait it is
    // looked up again through this handle, not through the raw pointer.
    const Platform::Ref<Runner> handle(runner);
    // Must be read before ChangeAnimation, which overwrites m_AnimState.
    const Runner::AnimationState before = runner->m_AnimState;
    if (Platform::Animator* animator = runner->m_Animator.Get()) animator->SetFloat("JumpSpeed", m_JumpSpeed);
    runner->ChangeAnimation(Runner::AnimationState::Jumping);

    // The rise starts at the container's present height, so a jump begun above the ground does not
    // first drop to 0.
    const float rise = ContainerHeight(m_MovementContainer);
    co_await Ease(m_JumpSpeed, [this, rise, height](float f) { ApplyHeight(rise, height, f); });
    if (Runner* r = handle.Get()) r->ChangeAnimation(Runner::AnimationState::Flying);
    co_await Platform::WaitForSeconds{duration};

    if (Runner* r = handle.Get()) r->ChangeAnimation(Runner::AnimationState::Landing);
    // Read again after the hold, since the container may have been moved meanwhile.
    const float fall = ContainerHeight(m_MovementContainer);
    co_await Ease(m_JumpSpeed, [this, fall](float f) { ApplyHeight(fall, 0.0f, f); });
    if (Runner* r = handle.Get()) r->ChangeAnimation(before);
}

Platform::TimedTask JumpModifier::DOModify(ModifierParams params, Callback callback) {
    // A missing key counts as 0. The callback runs after the landing, or straight away when there
    // is no runner.
    co_await DOJump(ParamFloat(params, "Height"), ParamFloat(params, "Duration"));
    if (callback) callback();
}

}  // namespace Corvane::RunnerGenerator
