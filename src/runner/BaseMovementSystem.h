#pragma once
// Starts and stops a runner's ride along its spline. It finds its Runner on its own object or a parent
// when first started and copies the runner's follower and containers; until StartMove it stands still.

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplineFollower.h"

namespace Corvane::RunnerGenerator {

class Runner;

class BaseMovementSystem : public Platform::ObjectBehaviour {
public:
    float m_MoveSpeed = 5.0f;  // follower speed while moving, 1..15
    bool m_Active = false;

    BaseMovementSystem() = default;
    virtual void Setup();
    virtual void StartMove();
    virtual void StopMove();

    template <class V>
    void Fields(V& v) {
        v("m_MoveSpeed", m_MoveSpeed);
        v("m_Active", m_Active);
    }

protected:
    void OnStart() override { Setup(); }

    Platform::Ref<Platform::SplineFollower> m_SplineFollower;
    Platform::Ref<Platform::GameObject> m_MovementContainer;
    Platform::Ref<Platform::GameObject> m_RotationContainer;
    Platform::Ref<Runner> m_Runner;
};

}  // namespace Corvane::RunnerGenerator
