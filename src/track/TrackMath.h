#pragma once
// Number rules of the track objects: gate operands and coin amounts are rounded up, and gate labels
// show a value in its shortest general form.

#include <cstdint>
#include <string>

namespace Corvane::RunnerGenerator {

// The smallest integer not below value (1.2 gives 2, -1.5 gives -1). Values beyond the 32-bit range
// stop at its ends and not-a-number gives 0, so a wild editor value cannot reach an undefined cast.
int32_t CeilToInt(float value);

// The shortest text that reads back as the same float, in general notation with an upper-case
// exponent beyond the usual range: 2 -> "2", 10 -> "10", 1.5 -> "1.5", 0.1 -> "0.1", 1e+20 -> "1E+20".
std::string GeneralText(float value);

}  // namespace Corvane::RunnerGenerator
