#include "ui/UiTypes.h"

#include "platform/TypeRegistry.h"

namespace Corvane::UI {

void RegisterUiTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
}

}  // namespace Corvane::UI
