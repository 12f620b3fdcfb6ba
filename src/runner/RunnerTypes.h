#pragma once

namespace Corvane::RunnerGenerator {
// Registers the runner toolkit's components (runner, movement, modifiers, effectors, colour gate,
// raycaster, object pooler) and the bonus run's for content.
void RegisterRunnerTypes();
}  // namespace Corvane::RunnerGenerator
