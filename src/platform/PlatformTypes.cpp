#include "platform/AudioClip.h"
#include "platform/Camera.h"
#include "platform/TextLabel.h"
#include "platform/TypeRegistry.h"

namespace Platform {

void RegisterPlatformTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    types.AddComponent<Camera>("Camera");
    types.AddComponent<TextLabel>("TextLabel");
    types.AddAsset<AudioClip>("AudioClip");
}

}  // namespace Platform
