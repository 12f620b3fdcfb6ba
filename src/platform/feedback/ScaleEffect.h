#pragma once
// Scales one transform by per-axis curves over a duration: the remapped curve value is the local
// scale (Absolute) or is added to the scale it had when the play began (Additive).

#include "platform/Curve.h"
#include "platform/Transform.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class ScaleEffect final : public FeedbackEffectOf<ScaleEffect> {
public:
    static constexpr const char* kTypeName = "ScaleEffect";
    enum class Modes : int32_t { Absolute = 0, Additive = 1 };

    Ref<Transform> AnimateScaleTarget;
    Modes Mode = Modes::Absolute;
    float AnimateScaleDuration = 0.2f;
    float RemapCurveZero = 1.0f;
    float RemapCurveOne = 2.0f;
    bool AnimateX = true;
    bool AnimateY = true;
    bool AnimateZ = true;
    AnimationCurve AnimateScaleX = DefaultCurve();
    AnimationCurve AnimateScaleY = DefaultCurve();
    AnimationCurve AnimateScaleZ = DefaultCurve();
    bool AllowAdditivePlays = false;

    float Duration() const override { return ApplyDurationMultiplier(AnimateScaleDuration); }
    void SetDuration(float seconds) override { AnimateScaleDuration = seconds; }
    bool IsScaling() const { return m_Move.IsRunning(); }

    // A pulse: up to RemapCurveOne half way and back.
    static AnimationCurve DefaultCurve() {
        return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    }

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("AnimateScaleTarget", AnimateScaleTarget);
        v("Mode", Mode);
        v("AnimateScaleDuration", AnimateScaleDuration);
        v("RemapCurveZero", RemapCurveZero);
        v("RemapCurveOne", RemapCurveOne);
        v("AnimateX", AnimateX);
        v("AnimateY", AnimateY);
        v("AnimateZ", AnimateZ);
        v("AnimateScaleX", AnimateScaleX);
        v("AnimateScaleY", AnimateScaleY);
        v("AnimateScaleZ", AnimateScaleZ);
        v("AllowAdditivePlays", AllowAdditivePlays);
    }

protected:
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3&, float) override { StopTask(m_Move); }
    void CustomReset() override;
    void CustomPlayerDisabled() override { m_Move = {}; }

private:
    TaskHandle m_Move;
    glm::vec3 m_RestScale{1.0f};
    bool m_HasRest = false;
};

}  // namespace Platform
