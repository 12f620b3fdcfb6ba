#include "runner/GeneratorTypes.h"

#include "platform/TypeRegistry.h"
#include "runner/NearestPointDetector.h"
#include "runner/RunnerDifficultyData.h"
#include "runner/RunnerGenerator.h"
#include "runner/RunnerObjectGroup.h"

namespace Corvane::RunnerGenerator {

void RegisterGeneratorTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<NearestPointDetector>("NearestPointDetector");
    types.AddAsset<RunnerDifficultyData>("RunnerDifficultyData");
    types.AddComponent<RunnerGenerator>("RunnerGenerator");
    types.AddComponent<RunnerObjectGroup>("RunnerObjectGroup");
}

}  // namespace Corvane::RunnerGenerator
