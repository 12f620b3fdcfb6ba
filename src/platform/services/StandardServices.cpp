/*
 * Assembles the services of a normal run from its options and returns them without installing
 * them.
 */
#include "platform/services/StandardServices.h"

#include <cassert>

#include "platform/Log.h"
#include "platform/services/JsonLinesAnalytics.h"

namespace Platform {

ServiceSet MakeStandardServices(const ServiceOptions& options) {
    assert(!options.dataDir.empty() && "the data folder comes from --data or the host");
    ServiceSet services;
    auto storage = std::make_unique<FileStorage>(options.dataDir);
    // Taken from the storage because it has trimmed trailing separators: "data/" becomes "data",
    // and analytics then defaults to "data/analytics.jsonl". It is a copy, unaffected by the later
    // move of storage.
    const std::string folder = storage->PersistentDataPath();
    Log::Info("Storage: data folder " + folder);
    services.remoteConfig = LoadRemoteConfig(options.remoteConfigPath, folder);
    services.analytics = std::make_unique<JsonLinesAnalytics>(
        options.analyticsPath.empty() ? folder + "/" + kAnalyticsFileName : options.analyticsPath);
    services.application = std::make_unique<ApplicationService>();
    services.storage = std::move(storage);
    return services;
}

}  // namespace Platform
