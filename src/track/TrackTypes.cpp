#include "track/TrackTypes.h"

#include "platform/TypeRegistry.h"

namespace Corvane::Track {

void RegisterTrackTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
}

}  // namespace Corvane::Track
