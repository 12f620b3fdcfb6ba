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
constexpr int kExitRunFailed = 4;  // no window or offscreen device, or the screenshot was not written
constexpr int kExitRecordingFailed =
    5;  // the replayed recording is unusable, or the recording cannot be written

struct RunSummary {
    int exitCode = kExitOk;
    int64_t frames = 0;
    int64_t levelsEnded = 0;
    uint32_t seed = 0;  // the seed the run played with (a replay's comes from its recording)
};

// Every run goes through the host's one run loop (Platform::Run), until the frame or level limit or
// the quit: headless runs step at a fixed 1/60 s; --screenshot renders offscreen at the same step and
// writes the last frame; otherwise the game opens a window (on the web, the page's canvas) stepping
// at the host's pace, falling back to headless without a display. --record writes what the player did
// as the run goes; --replay runs a recording again, headless, at its recorded steps for its frames.
RunSummary RunGame(const Options& options, const std::string& contentRoot);

}  // namespace Gangrun
