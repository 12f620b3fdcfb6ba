#pragma once
// One run of the game: installs the platform services, sets up the world on a content folder, loads
// the main scene and steps it until the run is over, then quits through the application's quit path
// (which saves) and writes the run report when one is asked for.

#include <string>

#include "Options.h"

namespace Gangrun {

// The build's first scene: it holds the managers that start everything else.
inline constexpr const char* kMainSceneName = "Main";

// Exit codes besides kUsageExitCode.
constexpr int kExitOk = 0;
constexpr int kExitNoContent = 1;
constexpr int kExitReportFailed = 3;

struct RunSummary {
    int exitCode = kExitOk;
    int64_t frames = 0;
    int64_t levelsEnded = 0;
};

RunSummary RunHeadless(const Options& options, const std::string& contentRoot);

}  // namespace Gangrun
