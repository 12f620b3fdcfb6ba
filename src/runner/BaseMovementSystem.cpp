/*
 * Moves and halts the runner purely through the spline follower's speed, with m_Active telling
 * which of the two was asked last. Setup has to run first, since it supplies the follower.
 */
#include "runner/BaseMovementSystem.h"

#include "platform/Log.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void BaseMovementSystem::Setup() {
    m_Active = false;
    Runner* runner = GetComponentInParent<Runner>(true);
    m_Runner = Platform::Ref<Runner>(runner);
    if (runner) {
        m_SplineFollower = runner->m_SplineController;
        m_MovementContainer = runner->m_MovementContainer;
        m_RotationContainer = runner->m_RotationContainer;
    } else {
        Platform::Log::Warning("Movement system on '" + Name() +
                               "' finds no Runner on its object or parents");
    }
    // Comes after the follower is copied, so that a speed it already had is cleared too.
    StopMove();
}

void BaseMovementSystem::StartMove() {
    if (Platform::SplineFollower* follower = m_SplineFollower.Get()) follower->Speed = m_MoveSpeed;
    m_Active = true;
}

void BaseMovementSystem::StopMove() {
    if (Platform::SplineFollower* follower = m_SplineFollower.Get()) follower->Speed = 0.0f;
    m_Active = false;
}

}  // namespace Corvane::RunnerGenerator
