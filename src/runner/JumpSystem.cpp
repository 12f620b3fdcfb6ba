#include "runner/JumpSystem.h"

#include "platform/Log.h"
#include "runner/JumpModifier.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void JumpSystem::Setup() {
    m_SetUp = true;
    Runner* runner = GetComponentInParent<Runner>(true);
    m_Runner = Platform::Ref<Runner>(runner);
    if (!runner) {
        Platform::Log::Warning("JumpSystem on '" + Name() + "' finds no Runner on its object or parents");
        return;
    }
    m_SplineFollower = runner->m_SplineController;
    m_JumpModifier = runner->m_JumpModifier;
}

void JumpSystem::Jump(float height, float duration, BaseModifier::Callback callback) {
    // A jump pad may be met in the first frame, before the first start.
    if (!m_SetUp) Setup();
    if (JumpModifier* modifier = m_JumpModifier.Get())
        modifier->StartModify(height, duration, std::move(callback));
}

}  // namespace Corvane::RunnerGenerator
