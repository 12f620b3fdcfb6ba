/*
 * Hands flight requests to the fly modifier taken from the runner. Setup runs first if it has not
 * yet; without a modifier the request is dropped and its callback is not called.
 */
#include "runner/FlySystem.h"

#include "runner/FlyModifier.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void FlySystem::Setup() {
    if (Runner* runner = FindOwnRunner("FlySystem")) m_FlyModifier = runner->m_FlyModifier;
}

void FlySystem::Fly(float height, float duration, bool recover, BaseModifier::Callback callback) {
    EnsureSetup();
    if (FlyModifier* modifier = m_FlyModifier.Get())
        modifier->StartModify(height, duration, recover, std::move(callback));
}

}  // namespace Corvane::RunnerGenerator
