#pragma once
// The player's sound and haptics switches, read from the save at the moment of use. Without a loaded
// save both count as on (the saved defaults).

namespace Corvane::Feedbacks {

bool IsSoundOn();
bool IsHapticOn();

}  // namespace Corvane::Feedbacks
