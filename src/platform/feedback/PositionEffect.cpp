/*
 * Moves a target by running a timed task that turns progress into a position. CustomPlay notes the
 * resting place, builds a step function for the chosen mode and hands it to AnimateOverTime; each
 * step writes through SetPosition. The resting place is shared state: relative moves are offset
 * from it and CustomReset returns to it. Positions are read and written in the one space chosen by
 * Space, so rest, start and destination can be mixed freely.
 */
#include "platform/feedback/PositionEffect.h"

#include "platform/Transform.h"

namespace Platform {

// Swings to 1 at 30% of the time, to -1 at 60% and back to 0 at the end, so a relative move with
// RemapCurveZero at 0 finishes at rest.
AnimationCurve PositionEffect::DefaultAxisCurve() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                           {0.3f, 1.0f, 0.0f, 0.0f},
                           {0.6f, -1.0f, 0.0f, 0.0f},
                           {1.0f, 0.0f, 0.0f, 0.0f}});
}

glm::vec3 PositionEffect::GetPosition(const Transform& transform) const {
    return Space == Spaces::Local ? transform.LocalPosition() : transform.Position();
}

void PositionEffect::SetPosition(const glm::vec3& position) {
    GameObject* target = AnimatePositionTarget.Get();
    if (!target) return;
    if (Space == Spaces::Local)
        target->GetTransform()->SetLocalPosition(position);
    else
        target->GetTransform()->SetPosition(position);
}

// A reference transform's place in the target's space (its parent's frame when local).
glm::vec3 PositionEffect::ReferencePosition(const Transform& reference) const {
    // Goes through world space because the reference may have another parent than the target. A
    // target without a parent has equal local and world positions, so the world value is returned
    // unchanged.
    const glm::vec3 world = reference.Position();
    if (Space == Spaces::World) return world;
    const GameObject* target = AnimatePositionTarget.Get();
    const Transform* parent = target ? target->GetTransform()->Parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

glm::vec3 PositionEffect::Start(const glm::vec3& rest) const {
    if (const Transform* reference = InitialPositionTransform.Get()) return ReferencePosition(*reference);
    return RelativePosition ? rest + InitialPosition : InitialPosition;
}

glm::vec3 PositionEffect::Destination(const glm::vec3& rest) const {
    if (const Transform* reference = DestinationPositionTransform.Get()) return ReferencePosition(*reference);
    return RelativePosition ? rest + DestinationPosition : DestinationPosition;
}

void PositionEffect::CustomPlay(const glm::vec3&, float intensity) {
    GameObject* target = AnimatePositionTarget.Get();
    if (!target) return;
    // An additive play keeps the rest position of the move already running; reading it again here
    // would take a point in mid-move as the new resting place.
    if (m_Move.IsRunning()) {
        if (!AllowAdditivePlays) return;
    } else {
        // Resting place: where the target stands when no move of this effect holds it.
        m_RestPosition = GetPosition(*target->GetTransform());
        m_HasRest = true;
    }
    const glm::vec3 rest = m_RestPosition;
    const float k = ConstantIntensity ? 1.0f : intensity;
    std::function<void(float)> apply;
    switch (Mode) {
        case Modes::AtoB:
        case Modes::ToDestination: {
            // ToDestination begins at the current position, while AtoB jumps to its configured
            // start. With rest y = 2, RelativePosition on and the default offsets, AtoB runs from
            // 2 to 3.
            const glm::vec3 start = Mode == Modes::AtoB ? Start(rest) : GetPosition(*target->GetTransform());
            // A destination transform is followed while the move runs; a position is taken now.
            const glm::vec3 fixedDestination = Destination(rest);
            apply = [this, start, rest, fixedDestination](float percent) {
                const glm::vec3 destination =
                    DestinationPositionTransform ? Destination(rest) : fixedDestination;
                // The progress is not clamped here, so a curve value above 1 overshoots the
                // destination and one below 0 backs away from the start.
                SetPosition(start + (destination - start) * AnimatePositionCurve.Evaluate(percent));
            };
            break;
        }
        case Modes::AlongCurve:
            apply = [this, rest, k](float percent) {
                const float zero = RemapCurveZero * k;
                const float one = RemapCurveOne * k;
                // With the default remap 0 to 1 and intensity 0.5, a curve value of 1 gives 0.5:
                // rest y = 2 becomes 2.5 when relative, or plain 0.5 otherwise. An axis that is
                // not animated is held at its rest value.
                auto axis = [&](bool animate, const AnimationCurve& curve, float restValue) {
                    if (!animate) return restValue;
                    const float value = zero + curve.Evaluate(percent) * (one - zero);
                    return RelativePosition ? restValue + value : value;
                };
                SetPosition({axis(AnimateX, AnimatePositionCurveX, rest.x),
                             axis(AnimateY, AnimatePositionCurveY, rest.y),
                             axis(AnimateZ, AnimatePositionCurveZ, rest.z)});
            };
            break;
        default:
            return;
    }
    const float duration = Duration();
    m_Move = StartTask(AnimateOverTime(duration, std::move(apply)));
}

void PositionEffect::CustomStop(const glm::vec3&, float) {
    StopTask(m_Move);
}

void PositionEffect::CustomReset() {
    StopTask(m_Move);
    // Stopping first keeps a later step from overwriting the restored position. Before any play
    // there is no rest to restore, and the target is left alone.
    if (m_HasRest) SetPosition(m_RestPosition);
}

}  // namespace Platform
