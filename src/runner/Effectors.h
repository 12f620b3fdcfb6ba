#pragma once
// Track objects that hand a modifier request to the runner that runs into them: after the interaction
// of Interactable (effects, optional closing) each finds the Runner on the collider or its parents and
// asks it for a speed change, a jump or a flight. Without a runner they do nothing more.

#include <cstdint>

#include "runner/Runner.h"
#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class BaseEffector : public Interactable {
public:
    float m_EffectDuration = 1.0f;  // seconds

    BaseEffector() = default;

    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("m_EffectDuration", m_EffectDuration);
    }

protected:
    // The base interaction, then the runner met, or null.
    Runner* InteractAndFindRunner(Platform::Collider& other);
};

// The runner on a collider's object, or else on its parents.
Runner* FindRunner(Platform::Collider& collider);

class SpeedEffector : public BaseEffector {
public:
    enum class Operator : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Equality = 4 };

    float m_Speed = 2.0f;
    bool m_Continuous = false;  // the change holds instead of returning to the cruise speed
    Operator m_Operator = Operator::Add;

    void OnInteraction(Platform::Collider& other) override;
    // The speed to ask for, from the follower's current speed.
    virtual float GetSpeed(Runner& runner);

    template <class V>
    void Fields(V& v) {
        BaseEffector::Fields(v);
        v("m_Speed", m_Speed);
        v("m_Continuous", m_Continuous);
        v("m_Operator", m_Operator);
    }
};

class JumpEffector : public BaseEffector {
public:
    float m_JumpHeight = 2.0f;

    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        BaseEffector::Fields(v);
        v("m_JumpHeight", m_JumpHeight);
    }
};

class FlyEffector : public BaseEffector {
public:
    float m_JumpHeight = 3.0f;
    bool m_Recover = true;

    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        BaseEffector::Fields(v);
        v("m_JumpHeight", m_JumpHeight);
        v("m_Recover", m_Recover);
    }
};

}  // namespace Corvane::RunnerGenerator
