#pragma once
// Tints or fades interface elements over a duration: every image, text label and other Tintable
// component on the target (and its children, when asked) takes the gradient's colour (Tint), or keeps
// its colour and takes the curve's alpha (Fade).

#include <vector>

#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class TintEffect final : public FeedbackEffectOf<TintEffect> {
public:
    static constexpr const char* kTypeName = "TintEffect";
    enum class Modes : int32_t { Tint = 0, Fade = 1 };

    Ref<GameObject> TargetGameObject;
    bool IncludeChildren = true;
    Modes Mode = Modes::Fade;
    float TintDuration = 0.2f;
    Gradient ColorOverTime;
    // Fade: alpha = RemapCurveZero + curve × (RemapCurveOne − RemapCurveZero).
    AnimationCurve AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float RemapCurveZero = 0.0f;
    float RemapCurveOne = 1.0f;

    float Duration() const override { return ApplyDurationMultiplier(TintDuration); }
    void SetDuration(float seconds) override { TintDuration = seconds; }

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("TargetGameObject", TargetGameObject);
        v("IncludeChildren", IncludeChildren);
        v("Mode", Mode);
        v("TintDuration", TintDuration);
        v("ColorOverTime", ColorOverTime);
        v("AlphaCurve", AlphaCurve);
        v("RemapCurveZero", RemapCurveZero);
        v("RemapCurveOne", RemapCurveOne);
    }

protected:
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3&, float) override { StopTask(m_Move); }
    void CustomPlayerDisabled() override { m_Move = {}; }

private:
    void ApplyAt(float percent);
    TaskHandle m_Move;
};

}  // namespace Platform
