#pragma once

namespace Corvane::UI {

// The completed screen, the chance meter and the upgrade buttons, with the methods content binds.
void RegisterRewardUiTypes();

}  // namespace Corvane::UI
