#pragma once
// Animates one target's local scale: along three per-axis curves, as an absolute scale or added to the
// scale it had when the animation started, or from its current scale towards a destination scale.
// Effect menu: "Corvane/Transform/Scale".
//
// A play that ends at once (no target, a missing curve, a duration of 0) clears its handle, so later
// plays are not refused.

#include <glm/vec3.hpp>

#include "platform/Curve.h"
#include "platform/Transform.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Corvane::Feedbacks {

class CorvaneFeedbackScale final : public Platform::FeedbackEffectOf<CorvaneFeedbackScale> {
public:
    static constexpr const char* kTypeName = "CorvaneFeedbackScale";
    enum class Modes : int32_t { Absolute = 0, Additive = 1, ToDestination = 2 };
    enum class TimeScales : int32_t { Scaled = 0, Unscaled = 1 };

    // The clock is the base's TimeScale (Scaled or Unscaled, the values of TimeScales).
    Modes Mode = Modes::Absolute;
    Platform::Ref<Platform::Transform> AnimateScaleTarget;
    float AnimateScaleDuration = 0.2f;
    float RemapCurveZero = 1.0f;
    float RemapCurveOne = 2.0f;
    float Offset = 0.0f;
    bool AnimateX = true;
    bool AnimateY = true;
    bool AnimateZ = true;
    Platform::AnimationCurve AnimateScaleX = DefaultCurve();
    Platform::AnimationCurve AnimateScaleY = DefaultCurve();
    Platform::AnimationCurve AnimateScaleZ = DefaultCurve();
    bool AllowAdditivePlays = false;
    glm::vec3 DestinationScale{0.5f};

    float Duration() const override { return ApplyDurationMultiplier(AnimateScaleDuration); }
    void SetDuration(float seconds) override { AnimateScaleDuration = seconds; }
    bool IsAnimating() const { return m_MoveHandle.IsRunning(); }

    virtual Platform::TimedTask ScaleToDestination();
    virtual Platform::TimedTask AnimateScale(Platform::Ref<Platform::Transform> target, glm::vec3 vector,
                                             float duration, const Platform::AnimationCurve* curveX,
                                             const Platform::AnimationCurve* curveY,
                                             const Platform::AnimationCurve* curveZ, float remapCurveZero,
                                             float remapCurveOne);

    static Platform::AnimationCurve DefaultCurve();

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("Mode", Mode);
        v("AnimateScaleTarget", AnimateScaleTarget);
        v("AnimateScaleDuration", AnimateScaleDuration);
        v("RemapCurveZero", RemapCurveZero);
        v("RemapCurveOne", RemapCurveOne);
        v("Offset", Offset);
        v("AnimateX", AnimateX);
        v("AnimateY", AnimateY);
        v("AnimateZ", AnimateZ);
        v("AnimateScaleX", AnimateScaleX);
        v("AnimateScaleY", AnimateScaleY);
        v("AnimateScaleZ", AnimateScaleZ);
        v("AllowAdditivePlays", AllowAdditivePlays);
        v("DestinationScale", DestinationScale);
    }

protected:
    void CustomInitialize(Platform::GameObject& owner) override;
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomReset() override;
    void CustomPlayerDisabled() override { m_MoveHandle = {}; }

private:
    glm::vec3 CurveScale(const Platform::Transform& target, float percent, float z0, float z1) const;

    glm::vec3 m_InitialScale{1.0f};
    glm::vec3 m_NewScale{1.0f};
    Platform::TaskHandle m_MoveHandle;
};

}  // namespace Corvane::Feedbacks
