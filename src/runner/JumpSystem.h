#pragma once
// The runner's jump: forwards to its jump modifier, with the editor's height and hold time by default.

#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplineFollower.h"
#include "runner/BaseModifier.h"

namespace Corvane::RunnerGenerator {

class Runner;
class JumpModifier;

class JumpSystem : public Platform::ObjectBehaviour {
public:
    float m_JumpHeight = 2.0f;
    float m_JumpDuration = 0.5f;

    JumpSystem() = default;
    JumpSystem(const JumpSystem& other)
        : ObjectBehaviour(other), m_JumpHeight(other.m_JumpHeight), m_JumpDuration(other.m_JumpDuration) {}

    virtual void Setup();
    virtual void Jump() { Jump(m_JumpHeight, m_JumpDuration, {}); }
    virtual void Jump(float height, float duration, BaseModifier::Callback callback);

    template <class V>
    void Fields(V& v) {
        v("m_JumpHeight", m_JumpHeight);
        v("m_JumpDuration", m_JumpDuration);
    }

protected:
    void OnStart() override { Setup(); }

    Platform::Ref<Runner> m_Runner;
    Platform::Ref<Platform::SplineFollower> m_SplineFollower;
    Platform::Ref<JumpModifier> m_JumpModifier;

private:
    bool m_SetUp = false;
};

}  // namespace Corvane::RunnerGenerator
