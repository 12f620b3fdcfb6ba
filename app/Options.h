#pragma once
// Command-line options of gangrun. Tools drive these flags, so their names and meanings stay stable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Gangrun {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    uint32_t seed = 0;
    bool seedGiven = false;         // --seed was on the command line
    std::string contentDir;         // empty: found next to the executable or in the source tree
    std::optional<int64_t> levels;  // stop once this many levels have ended
    bool autoplay = false;          // a stand-in player releases the waits and ends each level
    float skill = 1.0f;             // the stand-in player's skill, 0..1 (1: no added delay or error)
    std::string dataDir;            // empty: the platform's persistent data folder
    std::string remoteConfigFile;   // empty: remote_config.json in the data folder, if there is one
    std::string analyticsFile;      // empty: analytics.jsonl in the data folder
    std::string reportFile;         // empty: no report
    std::string screenshotFile;     // render offscreen and write the last frame here (PNG)
    std::string keyFramesDir;       // with --screenshot: keep each level's key moments here (PNGs)
    std::string recordFile;         // write what the player did, frame by frame, here
    std::string replayFile;         // play this recording back (headless, with its seed and frame times)
    bool watch = false;             // reload changed content files and restart the level with them
    std::string audioOutFile;       // write the run's sound mix here (WAV, 16-bit mono, 44.1 kHz)
    std::string hapticsLogFile;     // write what the haptics service was asked here (JSON Lines)
    bool soakCheck = false;         // check after every level that no object or memory was left behind
    bool checkContent = false;      // load every content file, report its problems and exit
    int32_t width = 540;            // window or screenshot size in pixels (portrait phone)
    int32_t height = 960;

    // Start at this 0-based level index: it is written into the save before the run reads it.
    std::optional<int64_t> startLevel;
};

constexpr int kUsageExitCode = 2;

const char* UsageLine();

// Reads the arguments after the program name. On a bad argument returns nothing and says why in error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace Gangrun
