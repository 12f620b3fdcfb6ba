#include "gang/GangTypes.h"

#include "platform/TypeRegistry.h"

namespace Corvane::Gang {

void RegisterGangTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
}

}  // namespace Corvane::Gang
