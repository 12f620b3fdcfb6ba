#include "Options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace Gangrun {

namespace {

template <class T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    T value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const char* UsageLine() {
    return "usage: gangrun --headless --frames N [--seed S] [--content DIR]";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        } else if (arg == "--content") {
            if (!hasValue) return needsValue();
            options.contentDir = args[++i];
            if (options.contentDir.empty()) {
                error = "--content needs a folder";
                return std::nullopt;
            }
        } else {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!options.headless) {
        error = "only headless runs are available in this build; pass --headless";
        return std::nullopt;
    }
    if (!options.frames) {
        error = "a headless run needs --frames N";
        return std::nullopt;
    }
    return options;
}

}  // namespace Gangrun
