#pragma once

namespace Corvane {

// Makes :Gang:the gang's behaviours (members, steering, obstacles, pickups) nameable in content files.
void RegisterGangTypes();

}  // namespace Corvane
