#pragma once
// Lifts the runner in a jump: the movement container rises to the requested height, holds it for the
// request's duration and comes back down to 0, with the animation states Jumping, Flying, Landing and
// then the state the runner had before. Keys: "Height", "Duration".

#include "runner/BaseModifier.h"

namespace Corvane::RunnerGenerator {

class JumpModifier : public BaseModifier {
public:
    float m_JumpSpeed = 2.0f;  // progress per second of a rise or fall; also sent to the animator

    JumpModifier() = default;
    using BaseModifier::StartModify;
    void StartModify(float height, float duration, Callback callback);
    Platform::TimedTask DOJump(float height, float duration);
    void ApplyHeight(float current, float target, float t);

    template <class V>
    void Fields(V& v) {
        v("m_JumpSpeed", m_JumpSpeed);
    }

protected:
    Platform::TimedTask DOModify(ModifierParams params, Callback callback) override;
};

}  // namespace Corvane::RunnerGenerator
