#pragma once
// A modifier changes its Runner for a while (speed along the track, height above it). Each request
// runs as its own task that eases from the current value to the requested one at the end of every
// frame: t goes from 0 by rate × frame time while t < 1.1 (a little past 1, so the last step lands on
// the target unless one step exceeds 0.1), applying start + (target − start) × clamp(t, 0, 1).
// Nothing stops an earlier request: two requests on one value both ease it, the last resumed wins.

#include <functional>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplineFollower.h"
#include "runner/ModifierParams.h"

namespace Corvane::RunnerGenerator {

class Runner;

class BaseModifier : public Platform::ObjectBehaviour {
public:
    using Callback = std::function<void()>;
    static constexpr float kEaseEnd = 1.1f;

    virtual void Setup();
    // Starts DOModify(params, callback) as a task of this modifier.
    virtual void StartModify(const ModifierParams& params, Callback callback);

    Runner* GetRunner() const { return m_Runner.Get(); }

    // The common easing of every modifier: `apply` receives clamp(t, 0, 1) at each step, for the
    // caller to blend from the start value it read once to its target. A rate of 0 or less would
    // never arrive; it applies the whole way at once.
    static Platform::TimedTask Ease(float rate, std::function<void(float)> apply);

protected:
    BaseModifier() = default;
    void OnStart() override { Setup(); }
    virtual Platform::TimedTask DOModify(ModifierParams params, Callback callback) = 0;

    // A request can come before the first start (a contact in the first frame); it sets up first.
    void EnsureSetup();

    Platform::Ref<Platform::SplineFollower> m_SplineFollower;
    Platform::Ref<Platform::GameObject> m_MovementContainer;
    Platform::Ref<Platform::GameObject> m_RotationContainer;
    Platform::Ref<Runner> m_Runner;

private:
    bool m_SetUp = false;
};

// Height of a runner's movement container: local y = current + (target − current) × clamp(t, 0, 1).
void ApplyContainerHeight(Platform::GameObject* container, float current, float target, float t);

}  // namespace Corvane::RunnerGenerator
