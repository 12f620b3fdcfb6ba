#pragma once
// The runner's flight: forwards to its fly modifier. Fly() rises to the editor's height and stays up;
// Land() brings it down again.

#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplineFollower.h"
#include "runner/BaseModifier.h"

namespace Corvane::RunnerGenerator {

class Runner;
class FlyModifier;

class FlySystem : public Platform::ObjectBehaviour {
public:
    float m_JumpHeight = 3.0f;
    float m_JumpDuration = 1.0f;

    FlySystem() = default;
    FlySystem(const FlySystem& other)
        : ObjectBehaviour(other), m_JumpHeight(other.m_JumpHeight), m_JumpDuration(other.m_JumpDuration) {}

    virtual void Setup();
    virtual void Fly() { Fly(m_JumpHeight, m_JumpDuration, false, {}); }
    virtual void Land() { Fly(0.0f, 0.0f, false, {}); }
    virtual void Fly(float height, float duration, bool recover, BaseModifier::Callback callback);

    template <class V>
    void Fields(V& v) {
        v("m_JumpHeight", m_JumpHeight);
        v("m_JumpDuration", m_JumpDuration);
    }

protected:
    void OnStart() override { Setup(); }

    Platform::Ref<Runner> m_Runner;
    Platform::Ref<Platform::SplineFollower> m_SplineFollower;
    Platform::Ref<FlyModifier> m_FlyModifier;

private:
    bool m_SetUp = false;
};

}  // namespace Corvane::RunnerGenerator
