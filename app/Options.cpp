/*
 * Turns the command line into an Options value, or into one error text. ParseOptions walks the
 * arguments once from left to right, checking each value as it is read, and only then checks how
 * the options fit together. Those later checks run in a fixed order: a content check skips them
 * all, a replay has its own rules, and the rest is about screenshots and headless runs. An option
 * given twice keeps its last value, since it simply overwrites its field.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>

namespace Gangrun {

namespace {

// Accepts the text only when the number fills all of it. from_chars stops at the first character
// it cannot use, so 12x leaves end before the x and is refused, as are a leading space or plus
// sign, a minus sign for an unsigned T, and a value too large for T.
template <class T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    T value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The options that take a file or folder, and where each goes.
const std::map<std::string, std::string Options::*>& PathOptions() {
    // Maps each flag to the member it fills, so a new path option needs a line here and in
    // UsageLine but no branch of its own in ParseOptions.
    static const std::map<std::string, std::string Options::*> paths = {
        {"--content", &Options::contentDir},
        {"--data-dir", &Options::dataDir},
        {"--remote-config", &Options::remoteConfigFile},
        {"--analytics", &Options::analyticsFile},
        {"--report", &Options::reportFile},
        {"--screenshot", &Options::screenshotFile},
        {"--key-frames", &Options::keyFramesDir},
        {"--record", &Options::recordFile},
        {"--replay", &Options::replayFile},
        {"--audio-out", &Options::audioOutFile},
        {"--haptics-log", &Options::hapticsLogFile},
    };
    return paths;
}

}  // namespace

const char* UsageLine() {
    return "usage: gangrun [--headless] [--frames N] [--levels N] [--autoplay] [--seed S] [--content DIR]\n"
           "               [--data-dir DIR] [--remote-config FILE] [--analytics FILE] [--report FILE]\n"
           "               [--screenshot FILE.png] [--size WxH] [--record FILE] [--replay FILE] [--watch]\n"
           "               [--audio-out FILE.wav] [--haptics-log FILE] [--key-frames DIR] [--start-level N]\n"
           "               [--check-content] [--soak-check] [--skill 0..1]";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Checked before any ++i below, so args[++i] is not read past the end. The next argument
        // is taken as the value whatever it looks like: --frames --watch fails as a bad number,
        // not as a missing one.
        const bool hasValue = i + 1 < args.size();
        auto needsValue = [&]() {
            error = arg + " needs a value";
            return std::nullopt;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!hasValue) return needsValue();
            options.frames = ParseWholeNumber<int64_t>(args[++i]);
            if (!options.frames || *options.frames < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + args[i] + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!hasValue) return needsValue();
            const auto seed = ParseWholeNumber<uint32_t>(args[++i]);
            if (!seed) {
                error = "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint32_t>::max()) + ", not '" + args[i] + "'";
                return std::nullopt;
            }
            options.seed = *seed;
            // Kept apart from the value because seed 0 is also the default, and a replay must
            // refuse even --seed 0.
            options.seedGiven = true;
        } else if (arg == "--levels") {
            if (!hasValue) return needsValue();
            options.levels = ParseWholeNumber<int64_t>(args[++i]);
            if (!options.levels || *options.levels < 1) {
                error = "--levels needs a whole number of 1 or more, not '" + args[i] + "'";
                return std::nullopt;
            }
        } else if (arg == "--start-level") {
            if (!hasValue) return needsValue();
            options.startLevel = ParseWholeNumber<int64_t>(args[++i]);
            if (!options.startLevel || *options.startLevel < 0 || *options.startLevel > 1000000) {
                error = "--start-level needs a level index from 0 to 1000000, not '" + args[i] + "'";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!hasValue) return needsValue();
            const std::string& size = args[++i];
            // Splits at the first x: 540x960 gives 540 and 960, while in 540x960x2 the height part
            // is 960x2, which is no whole number. Without an x both sides stay empty and the check
            // below refuses the text.
            const size_t x = size.find('x');
            const auto width =
                x == std::string::npos ? std::nullopt : ParseWholeNumber<int32_t>(size.substr(0, x));
            const auto height =
                x == std::string::npos ? std::nullopt : ParseWholeNumber<int32_t>(size.substr(x + 1));
            if (!width || !height || *width < 16 || *height < 16 || *width > 8192 || *height > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), not '" + size + "'";
                return std::nullopt;
            }
            options.width = *width;
            options.height = *height;
        } else if (arg == "--skill") {
            if (!hasValue) return needsValue();
            const std::string& text = args[++i];
            char* end = nullptr;
            const float skill = std::strtof(text.c_str(), &end);
            // The range test is written as a negated pass, so a NaN, which strtof accepts as text,
            // fails it too. The end pointer must reach the end of the text, which refuses 0.5x.
            if (text.empty() || end != text.c_str() + text.size() || !(skill >= 0.0f && skill <= 1.0f)) {
                error = "--skill needs a number from 0 to 1, not '" + text + "'";
                return std::nullopt;
            }
            options.skill = skill;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--soak-check") {
            options.soakCheck = true;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (const auto path = PathOptions().find(arg); path != PathOptions().end()) {
            if (!hasValue) return needsValue();
            std::string& target = options.*(path->second);
            target = args[++i];
            // An empty path would look the same as an option that was not given.
            if (target.empty()) {
                error = arg + " needs a path";
                return std::nullopt;
            }
        } else {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    // A content check returns before the rules on combinations, so it needs no --frames or
    // --levels.
    if (options.checkContent) return options;
    if (!options.replayFile.empty()) {
        // A replay is the recorded run again: its player, seed and frames come from the recording.
        const char* conflict = options.autoplay                  ? "--autoplay"
                               : options.seedGiven               ? "--seed"
                               : !options.recordFile.empty()     ? "--record"
                               : !options.screenshotFile.empty() ? "--screenshot"
                               : options.startLevel              ? "--start-level"
                                                                 : nullptr;
        if (conflict) {
            error = std::string("--replay cannot be combined with ") + conflict +
                    " (the recording holds the player, the seed and the frames)";
            return std::nullopt;
        }
        // A replay leaves here without needing --frames or --levels, as its length is in the
        // recording, so the headless rule below must not see it.
        options.headless = true;
        return options;
    }
    // Together with the next check this makes --key-frames need --frames as well.
    if (!options.keyFramesDir.empty() && options.screenshotFile.empty()) {
        error = "--key-frames needs --screenshot (the frames are kept from a screenshot run)";
        return std::nullopt;
    }
    if (!options.screenshotFile.empty() && !options.frames) {
        error = "--screenshot needs --frames N (the frame to capture)";
        return std::nullopt;
    }
    if (options.headless && options.screenshotFile.empty() && !options.frames && !options.levels) {
        error = "a headless run needs --frames N or --levels N";
        return std::nullopt;
    }
    return options;
}

}  // namespace Gangrun
