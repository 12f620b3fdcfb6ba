/*
 * Reads the placement type through the difficulty asset at each call and stores no copy of it.
 */
#include "runner/RunnerGenerator.h"

namespace Corvane::RunnerGenerator {

PlacementType RunnerGenerator::m_LevelPlacementType() const {
    const RunnerDifficultyData* difficulty = m_LevelDifficulty.Get();
    return difficulty ? difficulty->m_PlacementType : PlacementType::SingleObject;
}

}  // namespace Corvane::RunnerGenerator
