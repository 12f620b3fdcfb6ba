/*
 * Each effector runs the base interaction first, then looks for a runner and passes its own
 * settings to that runner's modifier or jump system. A runner lacking the part concerned is left
 * as it is. The requests carry an empty callback, so nothing here waits for them to finish.
 */
#include "runner/Effectors.h"

#include "runner/FlyModifier.h"
#include "runner/JumpSystem.h"
#include "runner/SpeedModifier.h"

namespace Corvane::RunnerGenerator {

Runner* FindRunner(Platform::Collider& collider) {
    return collider.GetComponentInParent<Runner>(true);
}

void BaseEffector::OnInteraction(Platform::Collider& other) {
    Interactable::OnInteraction(other);
}

Runner* BaseEffector::InteractAndFindRunner(Platform::Collider& other) {
    // The qualified name bypasses virtual dispatch; a plain call would enter the derived
    // OnInteraction again and recurse without end.
    BaseEffector::OnInteraction(other);
    return FindRunner(other);
}

float SpeedEffector::GetSpeed(Runner& runner) {
    const Platform::SplineFollower* follower = runner.m_SplineController.Get();
    const float s = follower ? follower->Speed : 0.0f;
    // At a current speed of 5 with m_Speed 2, the operators give in order 7, 3, 10, 2.5 and 2.
    switch (m_Operator) {
        case Operator::Add:
            return s + m_Speed;
        case Operator::Subtract:
            return s - m_Speed;
        case Operator::Multiply:
            return s * m_Speed;
        // Division by 0 gives 0, as every division of the game does.
        case Operator::Divide:
            return m_Speed != 0.0f ? s / m_Speed : 0.0f;
        case Operator::Equality:
            return m_Speed;
    }
    // Reached only when m_Operator holds a number outside the enum.
    return 0.0f;
}

void SpeedEffector::OnInteraction(Platform::Collider& other) {
    Runner* runner = InteractAndFindRunner(other);
    if (!runner) return;
    SpeedModifier* modifier = runner->m_SpeedModifier.Get();
    if (!modifier) return;
    const float speed = GetSpeed(*runner);
    // Recovery is passed through the modifier's own field, so it is set before the request starts.
    modifier->m_Recover = !m_Continuous;
    modifier->StartModify(speed, m_EffectDuration, {});
}

void JumpEffector::OnInteraction(Platform::Collider& other) {
    Runner* runner = InteractAndFindRunner(other);
    if (!runner) return;
    if (JumpSystem* jump = runner->m_JumpSystem.Get()) jump->Jump(m_JumpHeight, m_EffectDuration, {});
}

void FlyEffector::OnInteraction(Platform::Collider& other) {
    Runner* runner = InteractAndFindRunner(other);
    if (!runner) return;
    if (FlyModifier* fly = runner->m_FlyModifier.Get())
        fly->StartModify(m_JumpHeight, m_EffectDuration, m_Recover, {});
}

}  // namespace Corvane::RunnerGenerator
