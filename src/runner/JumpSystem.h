#pragma once
// The runner's jump: forwards to its jump modifier, with the editor's height and hold time by default.

#include "runner/BaseModifier.h"
#include "runner/LiftSystem.h"

namespace Corvane::RunnerGenerator {

class JumpModifier;

class JumpSystem : public LiftSystem {
public:
    JumpSystem() = default;
    void Setup() override;
    virtual void Jump() { Jump(m_JumpHeight, m_JumpDuration, {}); }
    // A jump pad may be met in the first frame, before the first start: it sets up first.
    virtual void Jump(float height, float duration, BaseModifier::Callback callback);

protected:
    Platform::Ref<JumpModifier> m_JumpModifier;
};

}  // namespace Corvane::RunnerGenerator
