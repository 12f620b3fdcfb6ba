/*
 * Enters the on-screen tools in the global TypeRegistry, each under a string that equals its class
 * name.
 */
#include "platform/tools/ToolTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/tools/DebugConsole.h"
#include "platform/tools/FrameRateCounter.h"

namespace Platform {

void RegisterToolTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    types.AddComponent<FrameRateCounter>("FrameRateCounter");
    types.AddComponent<DebugConsole>("DebugConsole");
}

}  // namespace Platform
