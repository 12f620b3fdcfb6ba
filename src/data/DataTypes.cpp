/*
 * Adds the data subsystem's three asset classes to the global type registry, each under its class
 * name without the namespace.
 */
#include "data/DataTypes.h"

#include "data/LocalVariables.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Data {

void RegisterDataTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // The names are plain string literals, so renaming a class leaves its registered name
    // unchanged.
    types.AddAsset<Local::PlayerData>("PlayerData");
    types.AddAsset<Remote::RemoteVariables>("RemoteVariables");
    types.AddAsset<LocalVariables>("LocalVariables");
}

}  // namespace Corvane::Data
