#pragma once
// Lifts the runner into a flight or brings it down: a request with a height above 0 rises to it
// (Jumping, then Flying) and remembers the state the runner had; a request of height 0 is a landing
// (Landing, then the remembered state). With "Recover" the flight ends by itself after "Duration";
// without it the runner stays at its new height until a landing request comes.

#include "runner/BaseModifier.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

class FlyModifier : public BaseModifier {
public:
    float m_JumpSpeed = 2.0f;  // progress per second of a rise or fall; also sent to the animator

    FlyModifier() = default;
    using BaseModifier::StartModify;
    void StartModify(float height, float duration, bool recover, Callback callback);
    Platform::TimedTask DOFly(float height);
    void ApplyHeight(float current, float target, float t);

    Runner::AnimationState LastState() const { return m_LastState; }

    template <class V>
    void Fields(V& v) {
        v("m_JumpSpeed", m_JumpSpeed);
    }

protected:
    Platform::TimedTask DOModify(ModifierParams params, Callback callback) override;

private:
    Runner::AnimationState m_LastState = Runner::AnimationState::Running;
};

}  // namespace Corvane::RunnerGenerator
