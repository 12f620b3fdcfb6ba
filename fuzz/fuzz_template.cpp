// A template file, built and copied into a scene as Instantiate does.
#include "FuzzSupport.h"
#include "platform/Json.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    bool ok = false;
    const Platform::Json json = Platform::ParseJson(Fuzz::Text(data, size), &ok);
    if (!ok) return 0;
    // Declared before the world, so the memory storage is in place when the world is made and is
    // removed only after the world is gone.
    Platform::ScopedServices services(
        Platform::ServiceSet{.storage = std::make_unique<Platform::MemoryStorage>()});
    Platform::World world;
    world.SetContentRoot(GR_CONTENT_DIR);
    // A null root means there is nothing to copy; the frame below still runs.
    if (Platform::GameObject* root = world.Templates().Register("FuzzTemplate", json))
        world.Instantiate(*root);
    world.Frame(1.0f / 60.0f);
    return 0;
}
