#include "GameRun.h"

#include "platform/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace Gangrun {

RunSummary RunHeadless(const Options& options, const std::string& contentRoot) {
    RunSummary summary;
    Platform::Random::Seed(options.seed);

    Platform::World world;
    world.SetContentRoot(contentRoot);
    if (world.Scenes().LoadScene(kMainSceneName) == nullptr) {
        Platform::Log::Error(std::string("The main scene \"") + kMainSceneName +
                             "\" could not be loaded from " + contentRoot);
        summary.exitCode = kExitNoContent;
        return summary;
    }

    Platform::HeadlessHost host(world);
    host.RunFrames(options.frames.value_or(0));
    summary.frames = host.FramesRun();
    return summary;
}

}  // namespace Gangrun
