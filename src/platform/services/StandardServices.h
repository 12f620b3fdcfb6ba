#pragma once
// The services of a normal run, as the executable sets them up from its options:
//   storage        the data folder (--data-dir, else the host's PersistentDataPath())
//   remote config  --remote-config FILE, else remote_config.json in the data folder, else none
//   analytics      a JSON Lines file (analytics.jsonl in the data folder unless given)
//   application    headless screen values until a windowed backend sets the real ones
// Install the result with Services::Install before the game starts.

#include <string>

#include "platform/services/Services.h"

namespace Platform {

struct ServiceOptions {
    std::string dataDir = {};           // required
    std::string remoteConfigPath = {};  // empty: remote_config.json in the data folder when it exists
    std::string analyticsPath = {};     // empty: analytics.jsonl in the data folder
};

ServiceSet MakeStandardServices(const ServiceOptions& options);

}  // namespace Platform
