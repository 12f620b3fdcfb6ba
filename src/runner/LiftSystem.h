#pragma once
// What the jump and the fly system share: the editor's height and time, and the runner (with its
// follower) they find on their object or a parent when first started, or at their first request.

#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplineFollower.h"

namespace Corvane::RunnerGenerator {

class Runner;

class LiftSystem : public Platform::ObjectBehaviour {
public:
    float m_JumpHeight = 2.0f;
    float m_JumpDuration = 0.5f;

    virtual void Setup() = 0;

    template <class V>
    void Fields(V& v) {
        v("m_JumpHeight", m_JumpHeight);
        v("m_JumpDuration", m_JumpDuration);
    }

protected:
    LiftSystem() = default;
    void OnStart() override { Setup(); }
    // Finds and keeps the runner and its follower; null (with a warning naming `what`) without one.
    Runner* FindOwnRunner(const char* what);
    void EnsureSetup() {
        if (!m_SetUp) Setup();
    }

    Platform::Ref<Runner> m_Runner;
    Platform::Ref<Platform::SplineFollower> m_SplineFollower;

private:
    bool m_SetUp = false;
};

}  // namespace Corvane::RunnerGenerator
