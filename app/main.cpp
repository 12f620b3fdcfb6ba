// Entry point of gangrun. Until the engine's frame loop is wired in here, it checks its options and
// steps the requested number of empty headless frames.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 0;
    std::string contentDir;
};

constexpr int kUsageExitCode = 2;

void PrintUsage() {
    std::fprintf(stderr, "usage: gangrun --headless --frames N [--seed S] [--content DIR]\n");
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string DefaultContentDir(const char* executable) {
#ifdef __EMSCRIPTEN__
    (void)executable;
    return GR_CONTENT_DIR;
#else
    return (std::filesystem::path(executable).parent_path() / "content").string();
#endif
}

// Returns nothing (after saying why) when the arguments are not usable.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.contentDir = DefaultContentDir(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = ParseNumber<int64_t>(argv[++i]);
            if (!options.frames || *options.frames < 0) {
                std::fprintf(stderr, "gangrun: --frames needs a whole number of 0 or more\n");
                return std::nullopt;
            }
        } else if (arg == "--seed" && hasValue) {
            const auto seed = ParseNumber<uint64_t>(argv[++i]);
            if (!seed) {
                std::fprintf(stderr, "gangrun: --seed needs a whole number of 0 or more\n");
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else {
            std::fprintf(stderr, "gangrun: unexpected argument '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    if (!options.headless || !options.frames) {
        std::fprintf(stderr, "gangrun: only headless runs of a given number of frames are available\n");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return kUsageExitCode;
    }
    int64_t frame = 0;
    while (frame < *options->frames)
        ++frame;
    std::printf("gangrun: %lld headless frames (seed %llu, content %s)\n", static_cast<long long>(frame),
                static_cast<unsigned long long>(options->seed), options->contentDir.c_str());
    return 0;
}
