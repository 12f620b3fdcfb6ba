/*
 * Fills the global type registry under string names: a few core components and assets directly,
 * then the rest through the registration functions of physics, tools, packages and rendering.
 */
#include "platform/AudioClip.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/PackageTypes.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tools/ToolTypes.h"

namespace Platform {

void RegisterPlatformTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    // Content refers to types by these strings, as in "type": "Renderer".
    types.AddComponent<Camera>("Camera");
    types.AddComponent<TextLabel>("TextLabel");
    types.AddAsset<AudioClip>("AudioClip");
    types.AddComponent<Renderer>("Renderer");
    types.AddAsset<Material>("Material");
    RegisterPhysicsTypes();
    RegisterToolTypes();
    RegisterPackageTypes();
    RegisterRenderTypes();
}

}  // namespace Platform
