#pragma once
// The runner's flight: forwards to its fly modifier. Fly() rises to the editor's height and stays up;
// Land() brings it down again.

#include "runner/BaseModifier.h"
#include "runner/LiftSystem.h"

namespace Corvane::RunnerGenerator {

class FlyModifier;

class FlySystem : public LiftSystem {
public:
    FlySystem() {
        m_JumpHeight = 3.0f;
        m_JumpDuration = 1.0f;
    }
    void Setup() override;
    virtual void Fly() { Fly(m_JumpHeight, m_JumpDuration, false, {}); }
    virtual void Land() { Fly(0.0f, 0.0f, false, {}); }
    virtual void Fly(float height, float duration, bool recover, BaseModifier::Callback callback);

protected:
    Platform::Ref<FlyModifier> m_FlyModifier;
};

}  // namespace Corvane::RunnerGenerator
