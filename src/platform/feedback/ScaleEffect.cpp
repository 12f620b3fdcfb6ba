/*
 * Scales a target by running a timed task that maps curve values to local scale. CustomPlay
 * captures the rest scale unless a move is already running, additive steps build on it, and
 * CustomReset stops the task before restoring it.
 */
#include "platform/feedback/ScaleEffect.h"

namespace Platform {

void ScaleEffect::CustomPlay(const glm::vec3&, float intensity) {
    Transform* target = AnimateScaleTarget.Get();
    if (!target) return;
    if (m_Move.IsRunning()) {
        if (!AllowAdditivePlays) return;
    } else {
        m_RestScale = target->LocalScale();
        m_HasRest = true;
    }
    const glm::vec3 rest = m_RestScale;
    const float k = ConstantIntensity ? 1.0f : intensity;
    auto apply = [this, rest, k](float percent) {
        Transform* t = AnimateScaleTarget.Get();
        if (!t) return;
        const float zero = RemapCurveZero * k;
        const float one = RemapCurveOne * k;
        // Read anew at each step, so an axis that is not animated keeps whatever other code has
        // set meanwhile.
        const glm::vec3 current = t->LocalScale();
        auto axis = [&](bool animate, const AnimationCurve& curve, float restValue, float currentValue) {
            if (!animate) return currentValue;
            const float value = zero + curve.Evaluate(percent) * (one - zero);
            // With the default range 1 to 2 and intensity 1, a curve value of 0.5 gives 1.5: that
            // is the scale itself in Absolute, while Additive on a rest of 1 gives 2.5.
            return Mode == Modes::Additive ? restValue + value : value;
        };
        t->SetLocalScale({axis(AnimateX, AnimateScaleX, rest.x, current.x),
                          axis(AnimateY, AnimateScaleY, rest.y, current.y),
                          axis(AnimateZ, AnimateScaleZ, rest.z, current.z)});
    };
    m_Move = StartTask(AnimateOverTime(Duration(), std::move(apply)));
}

void ScaleEffect::CustomReset() {
    StopTask(m_Move);
    if (Transform* t = AnimateScaleTarget.Get(); t && m_HasRest) t->SetLocalScale(m_RestScale);
}

}  // namespace Platform
