/*
 * Sets up a run's services in two steps: the options are first resolved to paths, then the
 * services are built from those paths alone. An option that is given wins over the default place
 * in the data folder.
 */
#include "RunServices.h"

#include <memory>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/services/JsonLinesAnalytics.h"

namespace Gangrun {

RunServicePaths ResolveServicePaths(const Options& options) {
    RunServicePaths paths;
    paths.dataFolder = options.dataDir.empty() ? Platform::DefaultDataFolder() : options.dataDir;
    // A file named in the options is taken without a check, so MakeServices warns if it cannot be
    // read. The default one is used only if it exists, so its absence leaves the path empty and
    // causes no warning.
    if (!options.remoteConfigFile.empty()) {
        paths.remoteConfigFile = options.remoteConfigFile;
    } else {
        const std::string beside = Platform::FileSystem::Join(paths.dataFolder, "remote_config.json");
        if (Platform::FileSystem::Exists(beside)) paths.remoteConfigFile = beside;
    }
    paths.analyticsFile = options.analyticsFile.empty()
                              ? Platform::FileSystem::Join(paths.dataFolder, "analytics.jsonl")
                              : options.analyticsFile;
    return paths;
}

Platform::ServiceSet MakeServices(const RunServicePaths& paths) {
    Platform::ServiceSet services;
    services.storage = std::make_unique<Platform::FileStorage>(paths.dataFolder);

    // Starts out empty and is replaced only when the text was read, so the service set gets a
    // remote configuration object in every case.
    auto remote = std::make_unique<Platform::StaticRemoteConfig>();
    if (!paths.remoteConfigFile.empty()) {
        std::string text;
        if (Platform::FileSystem::ReadText(paths.remoteConfigFile, text))
            *remote = Platform::StaticRemoteConfig::FromJsonText(text, paths.remoteConfigFile);
        else
            Platform::Log::Warning("Remote configuration " + paths.remoteConfigFile +
                                   " cannot be read; the game runs on its local values");
    }
    services.remoteConfig = std::move(remote);

    services.analytics = std::make_unique<Platform::JsonLinesAnalytics>(paths.analyticsFile);
    services.application = std::make_unique<Platform::ApplicationService>();
    return services;
}

}  // namespace Gangrun
