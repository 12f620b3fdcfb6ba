/*
 * Runs one launcher task per play, which walks the target list and starts a separate move task for
 * each target that can move. Initialisation sizes the per-target slots and works out the starts,
 * and must come before a play, since Animate skips targets without a slot. The move tasks write
 * through SetPosition, which applies the chosen coordinate space, and close with Finish. The
 * stored handles decide whether a new play is blocked, and the stored starts are what a reset goes
 * back to.
 */
#include "feedbacks/CorvaneFeedbackPosition.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::Feedbacks {

// Progress with soft ends: the middle 80% of the time, from 0.1 to 0.9, covers 90% of the way,
// from 0.05 to 0.95.
Platform::AnimationCurve CorvaneFeedbackPosition::ProgressCurve() {
    return Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.1f, 0.05f, 0.0f, 0.0f},
                                     {0.9f, 0.95f, 0.0f, 0.0f},
                                     {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Swings up to 1 at 0.3, down to -1 at 0.6 and back to 0 at the end. With the default remap and
// relative positions a target thus finishes where it began.
Platform::AnimationCurve CorvaneFeedbackPosition::AxisCurve() {
    return Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.3f, 1.0f, 0.0f, 0.0f},
                                     {0.6f, -1.0f, 0.0f, 0.0f},
                                     {1.0f, 0.0f, 0.0f, 0.0f}});
}

// Each axis is drawn on its own, so the point lies in the box between MinPosition and MaxPosition.
// Random starts and random destinations share that box.
glm::vec3 CorvaneFeedbackPosition::RandomPoint() const {
    const float x = Platform::Random::Range(MinPosition.x, MaxPosition.x);
    const float y = Platform::Random::Range(MinPosition.y, MaxPosition.y);
    const float z = Platform::Random::Range(MinPosition.z, MaxPosition.z);
    return {x, y, z};
}

// Reads a place in the same space SetPosition writes, so the two can be mixed freely. In interface
// space z is 0, and an object without a RectTransform reads as the origin.
glm::vec3 CorvaneFeedbackPosition::GetPosition(const Platform::Transform& transform) const {
    switch (Space) {
        case Spaces::World:
            return transform.Position();
        case Spaces::Local:
            return transform.LocalPosition();
        case Spaces::RectTransform:
            if (const auto* rect = transform.GetGameObject()->GetComponent<Platform::RectTransform>())
                return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
            return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

// An index past the list or an empty target is ignored, which lets callers loop over the slots
// without checking.
void CorvaneFeedbackPosition::SetPosition(size_t index, const glm::vec3& position) {
    Platform::GameObject* target =
        index < AnimatePositionTargets.size() ? AnimatePositionTargets[index].Get() : nullptr;
    if (!target) return;
    switch (Space) {
        case Spaces::World:
            target->GetTransform()->SetPosition(position);
            break;
        case Spaces::Local:
            target->GetTransform()->SetLocalPosition(position);
            break;
        case Spaces::RectTransform:
            // Uses the RectTransform cached at initialisation, so switching Space to this value
            // later moves nothing until the effect is initialised again.
            if (index < m_RectTransforms.size())
                if (Platform::RectTransform* rect = m_RectTransforms[index].Get())
                    rect->anchoredPosition = {position.x, position.y};
            break;
    }
}

void CorvaneFeedbackPosition::CustomInitialize(Platform::GameObject&) {
    const size_t n = AnimatePositionTargets.size();
    // The slots are sized before the Active test, so an inactive effect has them too. They share
    // the index of the target list and must stay the same length as one another.
    m_NewPositions.resize(n);
    m_RectTransforms.resize(n);
    m_InitialPositions.resize(n);
    m_DestinationPositions.resize(n);
    m_MoveHandles.resize(n);
    if (!Active) return;
    if (n == 0) {
        Platform::Log::Warning("The animate position target for " + Label +
                               " is null, you have to define it in the inspector");
        return;
    }
    if (Space == Spaces::RectTransform)
        for (size_t i = 0; i < n; ++i)
            if (Platform::GameObject* target = AnimatePositionTargets[i].Get())
                m_RectTransforms[i] =
                    Platform::Ref<Platform::RectTransform>(target->GetComponent<Platform::RectTransform>());
    DeterminePositions();
}

void CorvaneFeedbackPosition::DeterminePositions() {
    // ToDestination reads both ends when it is played, so there is nothing to prepare.
    if (Mode == Modes::ToDestination) return;
    // A given transform overwrites the typed-in point. It is sampled here, so later movement of
    // that transform does not change the stored start.
    if (const Platform::Transform* from = InitialPositionTransform.Get())
        InitialPosition = GetPosition(*from);
    if (const Platform::Transform* to = DestinationPositionTransform.Get())
        DestinationPosition = GetPosition(*to);
    // A start of zero length, within 0.00001, means "begin where each target stands". With
    // InitialPosition (0, 0, 0) a target at (3, 0, 0) starts at (3, 0, 0); with (0, 2, 0) all
    // targets start at (0, 2, 0). A start transform sitting at the origin therefore also counts as
    // unset.
    const bool ownPlace = glm::dot(InitialPosition, InitialPosition) < 1e-10f;
    for (size_t i = 0; i < AnimatePositionTargets.size() && i < m_InitialPositions.size(); ++i) {
        const Platform::GameObject* target = AnimatePositionTargets[i].Get();
        m_InitialPositions[i] =
            ownPlace ? (target ? GetPosition(*target->GetTransform()) : glm::vec3(0.0f)) : InitialPosition;
    }
}

void CorvaneFeedbackPosition::CustomPlay(const glm::vec3&, float intensity) {
    if (!Active || AnimatePositionTargets.empty()) return;
    const Platform::FeedbackPlayer* player = Player();
    // A disabled player may still play if it is set to play on enable.
    if (!player || (!player->IsActiveAndEnabled() && !player->AutoPlayOnEnable)) return;
    StartTask(DoAnimate(intensity));
}

Platform::TimedTask CorvaneFeedbackPosition::DoAnimate(float intensity) {
    // The size is read again on each pass because the list may change during a pause.
    for (size_t i = 0; i < AnimatePositionTargets.size(); ++i) {
        // Activated before the launch, since an earlier move may have switched the target off
        // through SetInactiveOnFinish.
        if (Platform::GameObject* target = AnimatePositionTargets[i].Get()) target->SetActive(true);
        Animate(i, intensity);
        if (AnimateDurationBetweenTargets > 0.0f && AnimatePositionTargets.size() >= 2)
            co_await Platform::WaitForSeconds{AnimateDurationBetweenTargets};
        OnObjReached.Invoke();
    }
}

void CorvaneFeedbackPosition::Animate(size_t index, float intensity) {
    // Targets added after initialisation have no slots until the next one.
    if (index >= m_MoveHandles.size()) return;
    Platform::GameObject* target = AnimatePositionTargets[index].Get();
    // Without additive plays, a target whose recorded move is still running keeps that move and
    // the new launch is dropped for it alone.
    const bool blocked = !AllowAdditivePlays && m_MoveHandles[index].IsRunning();
    switch (Mode) {
        case Modes::AtoB:
            if (blocked) return;
            // The task keeps a pointer to the curve, so the curve must outlive the move, and edits
            // to it show in a move already under way.
            m_MoveHandles[index] = StartTask(MoveFromTo(index, m_InitialPositions[index], DestinationPosition,
                                                        Duration(), &AnimatePositionCurve));
            break;
        case Modes::AlongCurve:
            if (blocked) return;
            // Intensity scales this mode alone; the other moves ignore it.
            m_MoveHandles[index] = StartTask(MoveAlongCurve(index, m_InitialPositions[index], Duration(),
                                                            ConstantIntensity ? 1.0f : intensity));
            break;
        case Modes::ToDestination:
            if (!target) return;
            // The start is taken at play time, so repeated plays continue from where the target
            // is. It also replaces the stored start, so a reset returns to the place before the
            // latest play.
            m_InitialPositions[index] = GetPosition(*target->GetTransform());
            // A relative destination is an offset: from (2, 0, 0) with DestinationPosition (1, 1,
            // 1) the target goes to (3, 1, 1).
            m_DestinationPositions[index] =
                RelativePosition ? m_InitialPositions[index] + DestinationPosition : DestinationPosition;
            // A destination transform wins over both forms above and is used as an absolute place,
            // even with RelativePosition on.
            if (const Platform::Transform* to = DestinationPositionTransform.Get())
                m_DestinationPositions[index] = GetPosition(*to);
            // No handle is stored, so this move neither blocks later plays nor shows in IsMoving.
            StartTask(MoveFromTo(index, m_InitialPositions[index], m_DestinationPositions[index], Duration(),
                                 &AnimatePositionCurve));
            break;
        case Modes::RandomDestination:
            if (!target) return;
            m_InitialPositions[index] = GetPosition(*target->GetTransform());
            m_DestinationPositions[index] = RelativePosition
                                                ? m_InitialPositions[index] + RandomDestinationPosition()
                                                : RandomDestinationPosition();
            StartTask(MoveFromTo(index, m_InitialPositions[index], m_DestinationPositions[index], Duration(),
                                 &AnimatePositionCurve));
            break;
        case Modes::RandomAtoB: {
            if (blocked) return;
            // Both points are absolute and the stored start is left alone, so a reset goes back to
            // the start found at initialisation, not to this random one.
            const glm::vec3 a = RandomInitialPosition();
            const glm::vec3 b = RandomDestinationPosition();
            m_MoveHandles[index] = StartTask(MoveFromTo(index, a, b, Duration(), &AnimatePositionCurve));
            break;
        }
    }
}

float CorvaneFeedbackPosition::StepTime() const {
    return TimeScale == Platform::FeedbackTimeScale::Unscaled ? Platform::Time::UnscaledDeltaTime()
                                                              : FeedbackDeltaTime();
}

// Also switches a target back on if it was turned off during its move and SetInactiveOnFinish is
// not set. Emptying the handle lets the next play through.
void CorvaneFeedbackPosition::Finish(size_t index, Platform::GameObject* target) {
    if (target) target->SetActive(!SetInactiveOnFinish);
    if (index < m_MoveHandles.size()) m_MoveHandles[index] = {};
}

// The points are taken by value because the task outlives the call that starts it; references to
// the slots could change or dangle between frames.
Platform::TimedTask CorvaneFeedbackPosition::MoveFromTo(size_t index, glm::vec3 a, glm::vec3 b,
                                                        float duration,
                                                        const Platform::AnimationCurve* curve) {
    // Holds the object launched for, so Finish acts on it even if the list entry is replaced
    // meanwhile.
    const Platform::Ref<Platform::GameObject> target = AnimatePositionTargets[index];
    const bool forwards = NormalPlayDirection();
    // Played in reverse, the time runs from duration down to 0 and the target travels from b to a.
    float journey = forwards ? 0.0f : duration;
    // With a duration of 0.2 s and steps of 0.08 s the passes are at 0, 0.08 and 0.16, giving 0,
    // 0.4 and 0.8; 0.24 leaves the loop. A duration of 0 makes one pass at 1. While the step is 0
    // the move waits in place.
    while (journey >= 0.0f && journey <= duration) {
        const float percent = duration > 0.0f ? std::clamp(journey / duration, 0.0f, 1.0f) : 1.0f;
        if (curve) m_NewPositions[index] = a + (b - a) * curve->Evaluate(percent);
        SetPosition(index, m_NewPositions[index]);
        journey += forwards ? StepTime() : -StepTime();
        co_await Platform::WaitForFrame{};
    }
    // The loop usually stops short of the end, as at 0.8 above, so the exact end point is written
    // here, whatever value the curve ends on.
    SetPosition(index, forwards ? b : a);
    Finish(index, target.Get());
    co_await Platform::WaitForFrame{};
}

Platform::TimedTask CorvaneFeedbackPosition::MoveAlongCurve(size_t index, glm::vec3 initial, float duration,
                                                            float m) {
    const Platform::Ref<Platform::GameObject> target = AnimatePositionTargets[index];
    const bool forwards = NormalPlayDirection();
    float journey = forwards ? 0.0f : duration;
    while (journey >= 0.0f && journey <= duration) {
        ComputeNewCurvePosition(index, initial,
                                duration > 0.0f ? std::clamp(journey / duration, 0.0f, 1.0f) : 1.0f, m);
        journey += forwards ? StepTime() : -StepTime();
        co_await Platform::WaitForFrame{};
    }
    // Settles on the value of the curves at the final time for the play direction, since the last
    // pass rarely falls exactly on it.
    ComputeNewCurvePosition(index, initial, FinalNormalizedTime(), m);
    Finish(index, target.Get());
    co_await Platform::WaitForFrame{};
}

void CorvaneFeedbackPosition::ComputeNewCurvePosition(size_t index, const glm::vec3& initial, float percent,
                                                      float m) {
    // Intensity scales both ends of the remap range, so the whole swing grows or shrinks with it.
    const float z0 = RemapCurveZero * m, z1 = RemapCurveOne * m;
    const Platform::AnimationCurve* curves[3] = {&AnimatePositionCurveX, &AnimatePositionCurveY,
                                                 &AnimatePositionCurveZ};
    const bool animate[3] = {AnimateX, AnimateY, AnimateZ};
    // Axes that are not animated are rewritten with their start value on each step, so other code
    // cannot move the target along them during the move.
    glm::vec3 result = initial;
    for (int a = 0; a < 3; ++a) {
        if (!animate[a]) continue;
        // With a remap from 1 to 3 and intensity 1, a curve value of 0.5 gives 2. A target that
        // started at 5 goes to 7 if relative, otherwise to 2. Curve values outside 0 to 1 go
        // beyond the range: -1 gives -1 here.
        const float v = z0 + curves[a]->Evaluate(percent) * (z1 - z0);
        result[a] = RelativePosition ? initial[a] + v : v;
    }
    m_NewPositions[index] = result;
    SetPosition(index, result);
}

void CorvaneFeedbackPosition::CustomReset() {
    // Writes the starts in the current Space, so they are correct as long as Space has not changed
    // since they were stored.
    if (ResetPositionOnFinish)
        for (size_t i = 0; i < m_InitialPositions.size(); ++i)
            SetPosition(i, m_InitialPositions[i]);
}

void CorvaneFeedbackPosition::CustomPlayerDisabled() {
    // Moves recorded before the player was disabled must not block the first play after it is
    // enabled again.
    for (Platform::TaskHandle& handle : m_MoveHandles)
        handle = {};
}

}  // namespace Corvane::Feedbacks
