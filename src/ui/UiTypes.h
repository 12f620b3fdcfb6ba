#pragma once

namespace Corvane::UI {

// Makes the screens, bars and buttons of the interface nameable in content files.
void RegisterUiTypes();

}  // namespace Corvane::UI
