/*
 * Turns a target by running a timed task whose steps compute angles from the curves and write a
 * rotation. Each step starts from the rest rotation captured by CustomPlay, not from the previous
 * step's result, so rounding errors do not build up. CustomReset writes that same rest rotation
 * back.
 */
#include "platform/feedback/RotationEffect.h"

namespace Platform {

void RotationEffect::CustomPlay(const glm::vec3&, float intensity) {
    Transform* target = AnimateRotationTarget.Get();
    if (!target) return;
    if (m_Move.IsRunning()) {
        if (!AllowAdditivePlays) return;
    } else {
        m_RestRotation = Read(*target);
        m_HasRest = true;
    }
    const glm::quat rest = m_RestRotation;
    const glm::vec3 restEuler = Transform::QuatToEuler(rest);
    const float k = ConstantIntensity ? 1.0f : intensity;
    auto apply = [this, rest, restEuler, k](float percent) {
        Transform* t = AnimateRotationTarget.Get();
        if (!t) return;
        // Intensity scales both ends of the range: with the default 0 to 360 and intensity 0.5, a
        // curve value of 0.5 gives 90 degrees.
        const float zero = RemapCurveZero * k;
        const float one = RemapCurveOne * k;
        auto angle = [&](bool animate, const AnimationCurve& curve, float otherwise) {
            return animate ? zero + curve.Evaluate(percent) * (one - zero) : otherwise;
        };
        if (Mode == Modes::Additive) {
            const glm::vec3 offset{angle(AnimateX, AnimateRotationX, 0.0f),
                                   angle(AnimateY, AnimateRotationY, 0.0f),
                                   angle(AnimateZ, AnimateRotationZ, 0.0f)};
            // Multiplying the offset on the right turns the target about its own rested axes; the
            // reverse order would turn it about the axes of the surrounding space.
            Write(*t, rest * Transform::EulerToQuat(offset));
        } else {
            const glm::vec3 euler{angle(AnimateX, AnimateRotationX, restEuler.x),
                                  angle(AnimateY, AnimateRotationY, restEuler.y),
                                  angle(AnimateZ, AnimateRotationZ, restEuler.z)};
            Write(*t, Transform::EulerToQuat(euler));
        }
    };
    m_Move = StartTask(AnimateOverTime(Duration(), std::move(apply)));
}

void RotationEffect::CustomStop(const glm::vec3&, float) {
    StopTask(m_Move);
}

void RotationEffect::CustomReset() {
    StopTask(m_Move);
    if (Transform* t = AnimateRotationTarget.Get(); t && m_HasRest) Write(*t, m_RestRotation);
}

}  // namespace Platform
