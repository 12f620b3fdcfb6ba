/*
 * Enters both camera components in the global type registry, each under the name given here as a
 * string.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace Platform {

void RegisterCameraTypes() {
    TypeRegistry::Global().AddComponent<VirtualCamera>("VirtualCamera");
    TypeRegistry::Global().AddComponent<CameraBrain>("CameraBrain");
}

}  // namespace Platform
