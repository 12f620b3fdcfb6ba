#pragma once
// The platform services of a run, made from the command line: the data folder, the remote
// configuration file and the analytics file.

#include <string>

#include "Options.h"
#include "platform/services/Services.h"

namespace Gangrun {

struct RunServicePaths {
    std::string dataFolder;
    std::string remoteConfigFile;  // empty: no remote configuration
    std::string analyticsFile;
};

// Where each service reads or writes, from the options and the environment.
RunServicePaths ResolveServicePaths(const Options& options);

// The services for those paths. A remote configuration file that is missing or broken is logged and
// gives an empty configuration (the game then runs on its local values).
Platform::ServiceSet MakeServices(const RunServicePaths& paths);

}  // namespace Gangrun
