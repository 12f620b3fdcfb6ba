/*
 * Adds the core library's assets and components to the global registry, each under the name that
 * content files use for it. Changing one of these strings means that files with the old name no
 * longer find the type.
 */
#include "core/CoreTypes.h"

#include "core/CollisionEmitter.h"
#include "core/HapticSettings.h"
#include "core/Logger.h"
#include "core/NoFogForCamera.h"
#include "core/TaskStarter.h"
#include "core/UISettings.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Core {

void RegisterCoreTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddAsset<Settings::HapticSettings>("HapticSettings");
    types.AddAsset<Settings::UISettings>("UISettings");
    types.AddComponent<Logger>("Logger");
    types.AddComponent<TaskStarter>("TaskStarter");
    types.AddComponent<CollisionEmitter>("CollisionEmitter");
    types.AddComponent<Utilities::NoFogForCamera>("NoFogForCamera");
}

}  // namespace Corvane::Core
