#pragma once
// Moves one object: from a start to a destination along a progress curve (AtoB), by per-axis
// offset curves around its resting place (AlongCurve), or from wherever it stands to a destination
// (ToDestination). Positions are world positions, or local positions in the target's parent.
// Reference transforms are read while the move runs, so a move ends on a destination that moves.

#include <glm/vec3.hpp>

#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class PositionEffect final : public FeedbackEffectOf<PositionEffect> {
public:
    static constexpr const char* kTypeName = "PositionEffect";
    enum class Modes : int32_t { AtoB = 0, AlongCurve = 1, ToDestination = 2 };
    enum class Spaces : int32_t { World = 0, Local = 1 };

    Ref<GameObject> AnimatePositionTarget;
    Modes Mode = Modes::AtoB;
    Spaces Space = Spaces::World;
    float AnimatePositionDuration = 0.2f;
    AnimationCurve AnimatePositionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // AlongCurve: a curve value of 0 maps to RemapCurveZero, 1 to RemapCurveOne (times the intensity).
    float RemapCurveZero = 0.0f;
    float RemapCurveOne = 1.0f;
    bool AnimateX = false;
    bool AnimateY = true;
    bool AnimateZ = false;
    AnimationCurve AnimatePositionCurveX = DefaultAxisCurve();
    AnimationCurve AnimatePositionCurveY = DefaultAxisCurve();
    AnimationCurve AnimatePositionCurveZ = DefaultAxisCurve();
    // Lets a play start a second move while one is running (the last one resumed wins each frame).
    bool AllowAdditivePlays = false;
    // Start and destination (AtoB, ToDestination) and curve values (AlongCurve) are offsets from where
    // the target stood when the move began.
    bool RelativePosition = false;
    glm::vec3 InitialPosition{0.0f};
    glm::vec3 DestinationPosition{0.0f, 1.0f, 0.0f};
    // When set, these replace InitialPosition / DestinationPosition.
    Ref<Transform> InitialPositionTransform;
    Ref<Transform> DestinationPositionTransform;

    float Duration() const override { return ApplyDurationMultiplier(AnimatePositionDuration); }
    void SetDuration(float seconds) override { AnimatePositionDuration = seconds; }
    bool IsMoving() const { return m_Move.IsRunning(); }

    // Position of the target, and of any transform, in this effect's space.
    glm::vec3 GetPosition(const Transform& transform) const;
    void SetPosition(const glm::vec3& position);

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("AnimatePositionTarget", AnimatePositionTarget);
        v("Mode", Mode);
        v("Space", Space);
        v("AnimatePositionDuration", AnimatePositionDuration);
        v("AnimatePositionCurve", AnimatePositionCurve);
        v("RemapCurveZero", RemapCurveZero);
        v("RemapCurveOne", RemapCurveOne);
        v("AnimateX", AnimateX);
        v("AnimateY", AnimateY);
        v("AnimateZ", AnimateZ);
        v("AnimatePositionCurveX", AnimatePositionCurveX);
        v("AnimatePositionCurveY", AnimatePositionCurveY);
        v("AnimatePositionCurveZ", AnimatePositionCurveZ);
        v("AllowAdditivePlays", AllowAdditivePlays);
        v("RelativePosition", RelativePosition);
        v("InitialPosition", InitialPosition);
        v("DestinationPosition", DestinationPosition);
        v("InitialPositionTransform", InitialPositionTransform);
        v("DestinationPositionTransform", DestinationPositionTransform);
    }

    static AnimationCurve DefaultAxisCurve();

protected:
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3& position, float intensity) override;
    void CustomReset() override;
    void CustomPlayerDisabled() override { m_Move = {}; }

private:
    glm::vec3 Start(const glm::vec3& rest) const;
    glm::vec3 Destination(const glm::vec3& rest) const;
    glm::vec3 ReferencePosition(const Transform& reference) const;

    TaskHandle m_Move;
    glm::vec3 m_RestPosition{0.0f};
    bool m_HasRest = false;
};

}  // namespace Platform
