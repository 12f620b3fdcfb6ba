#include "core/CoreTypes.h"

#include "core/HapticSettings.h"
#include "core/UISettings.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Core {

void RegisterCoreTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddAsset<Settings::HapticSettings>("HapticSettings");
    types.AddAsset<Settings::UISettings>("UISettings");
}

}  // namespace Corvane::Core
