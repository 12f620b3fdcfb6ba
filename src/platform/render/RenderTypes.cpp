/*
 * Ties each rendering component class to the string that names it in the global TypeRegistry, then
 * lets RegisterUiTypes add the interface ones, so a single call makes both groups known.
 */
#include "platform/render/RenderTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/ui/UiTypes.h"

namespace Platform {

void RegisterRenderTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    types.AddComponent<MeshFilter>("MeshFilter");
    types.AddComponent<DirectionalLight>("DirectionalLight");
    types.AddComponent<SceneRenderSettings>("SceneRenderSettings");
    types.AddComponent<WorldBend>("WorldBend");
    types.AddComponent<AudioSource>("AudioSource");
    RegisterUiTypes();
}

}  // namespace Platform
