#pragma once

namespace Corvane::RunnerGenerator {

// Registers the track generator's data types (difficulty assets, object groups, their detectors and
// the generator's settings) so content can name them.
void RegisterGeneratorTypes();

}  // namespace Corvane::RunnerGenerator
