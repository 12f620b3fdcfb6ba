#include "runner/FlySystem.h"

#include "platform/Log.h"
#include "runner/FlyModifier.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void FlySystem::Setup() {
    m_SetUp = true;
    Runner* runner = GetComponentInParent<Runner>(true);
    m_Runner = Platform::Ref<Runner>(runner);
    if (!runner) {
        Platform::Log::Warning("FlySystem on '" + Name() + "' finds no Runner on its object or parents");
        return;
    }
    m_SplineFollower = runner->m_SplineController;
    m_FlyModifier = runner->m_FlyModifier;
}

void FlySystem::Fly(float height, float duration, bool recover, BaseModifier::Callback callback) {
    if (!m_SetUp) Setup();
    if (FlyModifier* modifier = m_FlyModifier.Get())
        modifier->StartModify(height, duration, recover, std::move(callback));
}

}  // namespace Corvane::RunnerGenerator
