/*
 * Hands jump requests to the jump modifier taken from the runner, setting up first if needed;
 * without a modifier the request is dropped, callback included.
 */
#include "runner/JumpSystem.h"

#include "runner/JumpModifier.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void JumpSystem::Setup() {
    if (Runner* runner = FindOwnRunner("JumpSystem")) m_JumpModifier = runner->m_JumpModifier;
}

void JumpSystem::Jump(float height, float duration, BaseModifier::Callback callback) {
    EnsureSetup();
    if (JumpModifier* modifier = m_JumpModifier.Get())
        modifier->StartModify(height, duration, std::move(callback));
}

}  // namespace Corvane::RunnerGenerator
