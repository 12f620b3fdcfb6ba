/*
 * Plays one of two coroutines on the target: AnimateScale for the absolute and additive modes,
 * ScaleToDestination for the third. CustomPlay decides whether a play may start; the coroutine
 * then writes a scale per frame until its clock leaves the range 0 to duration, and sets an end
 * scale. Both overwrite m_InitialScale when they start, and CustomReset puts that scale back.
 */
#include "feedbacks/CorvaneFeedbackScale.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::Feedbacks {

// Rises from 0 to 1.5 at 30% of the time and falls back to 0. With the default remap of 1 to 2 the
// scale goes 1, 2.5, 1.
Platform::AnimationCurve CorvaneFeedbackScale::DefaultCurve() {
    return Platform::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

void CorvaneFeedbackScale::CustomInitialize(Platform::GameObject&) {
    if (Platform::Transform* target = AnimateScaleTarget.Get(); target && Active)
        m_InitialScale = target->LocalScale();
}

void CorvaneFeedbackScale::CustomPlay(const glm::vec3&, float intensity) {
    if (!Active || !AnimateScaleTarget.Get()) return;
    const Platform::FeedbackPlayer* player = Player();
    if (!player || (!player->IsActiveAndEnabled() && !player->AutoPlayOnEnable)) return;
    // k scales both ends of the remap: intensity 0.5 turns 1 to 2 into 0.5 to 1. The destination
    // mode ignores it.
    const float k = ConstantIntensity ? 1.0f : intensity;
    if (Mode == Modes::ToDestination) {
        if (AllowAdditivePlays || !m_MoveHandle.IsRunning()) StartTask(ScaleToDestination());
        return;
    }
    if (!AllowAdditivePlays && m_MoveHandle.IsRunning()) return;
    m_MoveHandle =
        StartTask(AnimateScale(AnimateScaleTarget, glm::vec3(0.0f), Duration(), &AnimateScaleX,
                               &AnimateScaleY, &AnimateScaleZ, k * RemapCurveZero, k * RemapCurveOne));
}

// For a curve value of 1.5, an offset of 0 and a remap of 1 to 2 an axis gets 1 + 1.5 * 1 = 2.5;
// additive mode adds the starting scale. An axis that is switched off keeps the target's present
// value.
glm::vec3 CorvaneFeedbackScale::CurveScale(const Platform::Transform& target, float percent, float z0,
                                           float z1) const {
    const glm::vec3 current = target.LocalScale();
    const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
    const Platform::AnimationCurve* curves[3] = {&AnimateScaleX, &AnimateScaleY, &AnimateScaleZ};
    glm::vec3 s;
    for (int a = 0; a < 3; ++a) {
        if (!animate[a]) {
            s[a] = current[a];
            continue;
        }
        s[a] = z0 + (curves[a]->Evaluate(percent) + Offset) * (z1 - z0);
        if (Mode == Modes::Additive) s[a] += m_InitialScale[a];
    }
    return s;
}

Platform::TimedTask CorvaneFeedbackScale::AnimateScale(Platform::Ref<Platform::Transform> target, glm::vec3,
                                                       float duration, const Platform::AnimationCurve* curveX,
                                                       const Platform::AnimationCurve* curveY,
                                                       const Platform::AnimationCurve* curveZ, float z0,
                                                       float z1) {
    // The duration must be above 0, since the loop divides by it.
    if (!target.Get() || !curveX || !curveY || !curveZ || duration <= 0.0f) {
        m_MoveHandle = {};
        co_return;
    }
    const bool forwards = NormalPlayDirection();
    float journey = forwards ? 0.0f : duration;
    m_InitialScale = target.Get()->LocalScale();
    while (journey >= 0.0f && journey <= duration) {
        // The target is looked up again after each wait because it can go away between frames.
        Platform::Transform* t = target.Get();
        if (!t) co_return;
        t->SetLocalScale(CurveScale(*t, std::clamp(journey / duration, 0.0f, 1.0f), z0, z1));
        journey += forwards ? FeedbackDeltaTime() : -FeedbackDeltaTime();
        co_await Platform::WaitForFrame{};
    }
    // The last step need not land on the end: with 0.2 s and steps of 0.15 s the samples are 0%
    // and 75%, so the end value is written separately.
    if (Platform::Transform* t = target.Get())
        t->SetLocalScale(CurveScale(*t, FinalNormalizedTime(), z0, z1));
    m_MoveHandle = {};
    co_await Platform::WaitForFrame{};
}

Platform::TimedTask CorvaneFeedbackScale::ScaleToDestination() {
    Platform::Ref<Platform::Transform> target = AnimateScaleTarget;
    if (!target.Get() || Duration() <= 0.0f) co_return;
    const bool forwards = NormalPlayDirection();
    float journey = forwards ? 0.0f : Duration();
    m_InitialScale = m_NewScale = target.Get()->LocalScale();
    const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
    const Platform::AnimationCurve* curves[3] = {&AnimateScaleX, &AnimateScaleY, &AnimateScaleZ};
    while (journey >= 0.0f && journey <= Duration()) {
        Platform::Transform* t = target.Get();
        if (!t) co_return;
        const float percent = std::clamp(journey / Duration(), 0.0f, 1.0f);
        // The curve blends from the starting scale to the destination, then the remap is applied:
        // from 1 to 0.5 with curve value 1 and a remap of 0 to 1 gives 0.5.
        for (int a = 0; a < 3; ++a)
            m_NewScale[a] =
                animate[a]
                    ? RemapCurveZero + (m_InitialScale[a] + (DestinationScale[a] - m_InitialScale[a]) *
                                                                (curves[a]->Evaluate(percent) + Offset)) *
                                           (RemapCurveOne - RemapCurveZero)
                    : m_InitialScale[a];
        t->SetLocalScale(m_NewScale);
        journey += forwards ? FeedbackDeltaTime() : -FeedbackDeltaTime();
        co_await Platform::WaitForFrame{};
    }
    // Set directly and not from the curve, so a forward play ends on the destination even with the
    // default curve, which returns to 0.
    if (Platform::Transform* t = target.Get()) t->SetLocalScale(forwards ? DestinationScale : m_InitialScale);
    m_MoveHandle = {};
    co_await Platform::WaitForFrame{};
}

void CorvaneFeedbackScale::CustomReset() {
    if (Platform::Transform* target = AnimateScaleTarget.Get()) target->SetLocalScale(m_InitialScale);
}

}  // namespace Corvane::Feedbacks
