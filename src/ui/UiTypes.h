#pragma once

namespace Corvane {

// Makes :UI:the screens, bars and buttons of the interface nameable in content files.
void RegisterUiTypes();

}  // namespace Corvane
