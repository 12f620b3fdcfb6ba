/*
 * Searches for the runner on behalf of the derived Setup methods, which then take their own
 * modifier from the result.
 */
#include "runner/LiftSystem.h"

#include <string>

#include "platform/Log.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

Runner* LiftSystem::FindOwnRunner(const char* what) {
    // Set even when the search fails, so EnsureSetup does not repeat the search and its warning at
    // every request.
    m_SetUp = true;
    Runner* runner = GetComponentInParent<Runner>(true);
    m_Runner = Platform::Ref<Runner>(runner);
    if (!runner) {
        Platform::Log::Warning(std::string(what) + " on '" + Name() +
                               "' finds no Runner on its object or parents");
        return nullptr;
    }
    m_SplineFollower = runner->m_SplineController;
    return runner;
}

}  // namespace Corvane::RunnerGenerator
