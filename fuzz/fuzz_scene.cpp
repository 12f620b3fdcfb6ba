// A scene file, built in a world on the shipped content (so template and asset names resolve) and
// run for a few frames.
#include "FuzzSupport.h"
#include "platform/Json.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    bool ok = false;
    Platform::Json json = Platform::ParseJson(Fuzz::Text(data, size), &ok);
    if (!ok) return 0;
    Platform::ScopedServices services(
        Platform::ServiceSet{.storage = std::make_unique<Platform::MemoryStorage>()});
    Platform::World world;
    world.SetContentRoot(GR_CONTENT_DIR);
    world.Scenes().RegisterScene("FuzzScene", std::move(json));
    world.Scenes().LoadScene("FuzzScene");
    for (int frame = 0; frame < 3; ++frame)
        world.Frame(1.0f / 60.0f);
    return 0;
}
