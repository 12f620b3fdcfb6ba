#pragma once
// Moves several targets, one after another, with one set of settings: from a start to a destination
// along a progress curve, along three per-axis curves, from where each stands to a destination, to a
// random point, or between two random points; in world, local or interface anchored coordinates.
// Each target keeps its own start, destination and running move; a pause separates one launch from
// the next, and OnObjReached fires as each launch completes. Effect menu: "Corvane/Transform/Multiple
// Object Position". Stopping the effect list leaves the launches and moves going.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/events/EventHook.h"
#include "platform/feedback/FeedbackEffect.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Feedbacks {

class CorvaneFeedbackPosition final : public Platform::FeedbackEffectOf<CorvaneFeedbackPosition> {
public:
    static constexpr const char* kTypeName = "CorvaneFeedbackPosition";
    enum class Modes : int32_t {
        AtoB = 0,
        AlongCurve = 1,
        ToDestination = 2,
        RandomDestination = 3,
        RandomAtoB = 4
    };
    // The clock is the base's TimeScale (Scaled or Unscaled, the values of TimeScales).
    enum class TimeScales : int32_t { Scaled = 0, Unscaled = 1 };
    enum class Spaces : int32_t { World = 0, Local = 1, RectTransform = 2 };

    std::vector<Platform::Ref<Platform::GameObject>> AnimatePositionTargets;
    Modes Mode = Modes::AtoB;
    Spaces Space = Spaces::World;
    float AnimatePositionDuration = 0.2f;
    float AnimateDurationBetweenTargets = 0.2f;
    Platform::AnimationCurve AnimatePositionCurve = ProgressCurve();
    float RemapCurveZero = 0.0f;
    float RemapCurveOne = 1.0f;
    bool AnimateX = false;
    bool AnimateY = false;
    bool AnimateZ = false;
    Platform::AnimationCurve AnimatePositionCurveX = AxisCurve();
    Platform::AnimationCurve AnimatePositionCurveY = AxisCurve();
    Platform::AnimationCurve AnimatePositionCurveZ = AxisCurve();
    bool AllowAdditivePlays = false;
    bool SetInactiveOnFinish = false;
    bool ResetPositionOnFinish = false;
    bool RelativePosition = true;
    glm::vec3 InitialPosition{0.0f};
    glm::vec3 DestinationPosition{1.0f};
    glm::vec3 MinPosition{1.0f};
    glm::vec3 MaxPosition{1.0f};
    Platform::Ref<Platform::Transform> InitialPositionTransform;
    Platform::Ref<Platform::Transform> DestinationPositionTransform;
    Platform::EventHook<> OnObjReached;

    float Duration() const override { return ApplyDurationMultiplier(AnimatePositionDuration); }
    void SetDuration(float seconds) override { AnimatePositionDuration = seconds; }

    glm::vec3 RandomInitialPosition() const { return RandomPoint(); }
    glm::vec3 RandomDestinationPosition() const { return RandomPoint(); }

    void DeterminePositions();
    Platform::TimedTask DoAnimate(float intensity);
    void Animate(size_t index, float intensity);
    virtual Platform::TimedTask MoveAlongCurve(size_t index, glm::vec3 initialPosition, float duration,
                                               float intensityMultiplier);
    virtual void ComputeNewCurvePosition(size_t index, const glm::vec3& initialPosition, float percent,
                                         float intensityMultiplier);
    virtual Platform::TimedTask MoveFromTo(size_t index, glm::vec3 pointA, glm::vec3 pointB, float duration,
                                           const Platform::AnimationCurve* curve);
    virtual glm::vec3 GetPosition(const Platform::Transform& transform) const;
    virtual void SetPosition(size_t index, const glm::vec3& position);

    // A target's move that blocks a non-additive play is running.
    bool IsMoving(size_t index) const {
        return index < m_MoveHandles.size() && m_MoveHandles[index].IsRunning();
    }
    const std::vector<glm::vec3>& InitialPositions() const { return m_InitialPositions; }

    static Platform::AnimationCurve ProgressCurve();
    static Platform::AnimationCurve AxisCurve();

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("AnimatePositionTargets", AnimatePositionTargets);
        v("Mode", Mode);
        v("Space", Space);
        v("AnimatePositionDuration", AnimatePositionDuration);
        v("AnimateDurationBetweenTargets", AnimateDurationBetweenTargets);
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
        v("SetInactiveOnFinish", SetInactiveOnFinish);
        v("ResetPositionOnFinish", ResetPositionOnFinish);
        v("RelativePosition", RelativePosition);
        v("InitialPosition", InitialPosition);
        v("DestinationPosition", DestinationPosition);
        v("MinPosition", MinPosition);
        v("MaxPosition", MaxPosition);
        v("InitialPositionTransform", InitialPositionTransform);
        v("DestinationPositionTransform", DestinationPositionTransform);
        v("OnObjReached", OnObjReached);
    }

protected:
    void CustomInitialize(Platform::GameObject& owner) override;
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomReset() override;
    void CustomPlayerDisabled() override;

private:
    glm::vec3 RandomPoint() const;
    float StepTime() const;
    void Finish(size_t index, Platform::GameObject* target);

    std::vector<glm::vec3> m_NewPositions;
    std::vector<Platform::Ref<Platform::RectTransform>> m_RectTransforms;
    std::vector<glm::vec3> m_InitialPositions;
    std::vector<glm::vec3> m_DestinationPositions;
    std::vector<Platform::TaskHandle> m_MoveHandles;
};

}  // namespace Corvane::Feedbacks
