// A remote_config.json as the game reads it, and the three remote records taken from it.
#include "FuzzSupport.h"
#include "data/remote/RemoteVariables.h"
#include "platform/World.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    auto config = std::make_unique<Platform::StaticRemoteConfig>(
        Platform::StaticRemoteConfig::FromJsonText(Fuzz::Text(data, size), "remote_config.json"));
    Platform::ScopedServices services(Platform::ServiceSet{.remoteConfig = std::move(config)});
    Platform::World world;
    Corvane::Data::Remote::RemoteVariables remote;
    remote.Initialize();
    return 0;
}
