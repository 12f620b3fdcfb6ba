/*
 * Declares the settings and state of a rotation animation. Public fields are the configuration,
 * which Fields exposes by name, and the private handle and rest rotation carry state from a play
 * to its stop or reset. Read and Write are the pair through which rotations pass, so both follow
 * the same Space setting.
 */
#pragma once
// Turns one transform by per-axis angle curves over a duration: added to the rotation it had when
// the play began (Additive, e.g. a recoil that returns to rest) or replacing those Euler angles
// (Absolute). Curve values map from [0, 1] to [RemapCurveZero, RemapCurveOne] degrees.

#include "platform/Curve.h"
#include "platform/Transform.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class RotationEffect final : public FeedbackEffectOf<RotationEffect> {
public:
    static constexpr const char* kTypeName = "RotationEffect";
    enum class Modes : int32_t { Absolute = 0, Additive = 1 };
    enum class Spaces : int32_t { World = 0, Local = 1 };

    Ref<Transform> AnimateRotationTarget;
    Modes Mode = Modes::Additive;
    Spaces Space = Spaces::Local;
    float AnimateRotationDuration = 0.2f;
    float RemapCurveZero = 0.0f;
    // In degrees, so the default curve makes one full turn at intensity 1.
    float RemapCurveOne = 360.0f;
    bool AnimateX = false;
    bool AnimateY = true;
    bool AnimateZ = false;
    AnimationCurve AnimateRotationX = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve AnimateRotationY = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve AnimateRotationZ = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // When false, a play that arrives during a running turn is ignored rather than restarting it.
    bool AllowAdditivePlays = false;

    float Duration() const override { return ApplyDurationMultiplier(AnimateRotationDuration); }
    // Sets the length before the multiplier, so Duration() may return a different number than the
    // one passed in.
    void SetDuration(float seconds) override { AnimateRotationDuration = seconds; }
    bool IsRotating() const { return m_Move.IsRunning(); }

    template <class V>
    void Fields(V& v) {
        // The base settings are visited before this class's own. A new setting needs a line here,
        // or visitors will not see it.
        FeedbackEffect::Fields(v);
        v("AnimateRotationTarget", AnimateRotationTarget);
        v("Mode", Mode);
        v("Space", Space);
        v("AnimateRotationDuration", AnimateRotationDuration);
        v("RemapCurveZero", RemapCurveZero);
        v("RemapCurveOne", RemapCurveOne);
        v("AnimateX", AnimateX);
        v("AnimateY", AnimateY);
        v("AnimateZ", AnimateZ);
        v("AnimateRotationX", AnimateRotationX);
        v("AnimateRotationY", AnimateRotationY);
        v("AnimateRotationZ", AnimateRotationZ);
        v("AllowAdditivePlays", AllowAdditivePlays);
    }

protected:
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3& position, float intensity) override;
    void CustomReset() override;
    // Drops the handle without calling StopTask or writing a rotation, so the target is not
    // returned to rest here.
    void CustomPlayerDisabled() override { m_Move = {}; }

private:
    glm::quat Read(const Transform& t) const {
        return Space == Spaces::Local ? t.LocalRotation() : t.Rotation();
    }
    void Write(Transform& t, const glm::quat& q) const {
        if (Space == Spaces::Local)
            t.SetLocalRotation(q);
        else
            t.SetRotation(q);
    }

    TaskHandle m_Move;
    // Identity, in w, x, y, z order. It is only a placeholder until m_HasRest turns true, and
    // CustomReset checks that flag before using it.
    glm::quat m_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_HasRest = false;
};

}  // namespace Platform
