// Entry point of gangrun: reads the options, finds the content and runs the game.

#include <cstdio>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "ContentLocation.h"
#include "GameRun.h"
#include "GameTypes.h"
#include "Options.h"
#include "platform/Log.h"
#include "platform/backend/PlatformBackend.h"

int main(int argc, char** argv) {
    // Skips the program name. With argc at 0 both ends of the range are argv, so the list is empty
    // instead of starting past its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const std::optional<Gangrun::Options> options = Gangrun::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "gangrun: %s\n%s\n", error.c_str(), Gangrun::UsageLine());
        return Gangrun::kUsageExitCode;
    }

    // The search gets three inputs: the folder from the options, the executable's folder and the
    // path built in as GR_CONTENT_DIR. An empty result means none was found.
    const std::string contentRoot = Gangrun::FindContentRoot(
        options->contentDir, Platform::ExecutableFolder(argc > 0 ? argv[0] : nullptr), GR_CONTENT_DIR);
    if (contentRoot.empty()) {
        Platform::Log::Error("gangrun found no content folder; pass --content DIR");
        return Gangrun::kExitNoContent;
    }

    // Done ahead of the branch so that the content check and the game both start with the types
    // registered.
    RegisterGameTypes();
    if (options->checkContent) return Gangrun::RunContentCheck(contentRoot);
    const Gangrun::RunSummary summary = Gangrun::RunGame(*options, contentRoot);
    // The summary is printed for a successful run only; the exit code is returned either way.
    if (summary.exitCode == Gangrun::kExitOk)
        std::printf("gangrun: ran %lld frames, %lld levels ended (seed %u, content %s)\n",
                    static_cast<long long>(summary.frames), static_cast<long long>(summary.levelsEnded),
                    summary.seed, contentRoot.c_str());
    return summary.exitCode;
}
