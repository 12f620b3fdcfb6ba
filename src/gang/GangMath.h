#pragma once
// The gang's number rules in one place: the rounding of a float to an integer (halves to the even
// neighbour), integer division (toward zero, a divisor of 0 gives 0) and the current value of an
// upgrade. Gates, members, obstacles and pickups all go through these.

#include <cstdint>
#include <string>

namespace Corvane::IncrementalIdle {
class IncrementalProperty;
}

namespace GangMath {

// Nearest 32-bit integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values outside the 32-bit range (and NaN) saturate instead of being undefined.
int32_t Round(float value);

// A whole number held in a double as a 32-bit integer: beyond the range it stops at the ends, and NaN
// gives 0, so no cast is undefined.
int32_t ToInt32(double whole);

// a / b truncated toward zero; 0 when b is 0 (and the one overflowing case, INT32_MIN / -1,
// saturates to INT32_MAX).
int32_t Divide(int32_t a, int32_t b);

// The upgrade with this exact id in the remote upgrade list; null when it or the remote values are
// missing.
const Corvane::IncrementalIdle::IncrementalProperty* FindUpgrade(const std::string& id);

// The current value of the upgrade with this exact id in the remote upgrade list: the m_Value of the
// step at its m_CurrentValueIndex. 0 when the remote values, the upgrade or the step are missing.
float UpgradeValue(const std::string& id);

}  // namespace GangMath
