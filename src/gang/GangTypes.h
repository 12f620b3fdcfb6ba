#pragma once

namespace Corvane::Gang {

// Makes the gang's behaviours (members, steering, obstacles, pickups) nameable in content files.
void RegisterGangTypes();

}  // namespace Corvane::Gang
