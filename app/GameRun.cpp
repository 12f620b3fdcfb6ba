#include "GameRun.h"

#include <limits>
#include <memory>

#include "Autoplay.h"
#include "LevelTracker.h"
#include "RunReport.h"
#include "data/local/PlayerData.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/backend/Run.h"
#include "platform/services/QuitSignalPoller.h"
#include "platform/services/Services.h"
#include "platform/services/StandardServices.h"

namespace Gangrun {

RunSummary RunGame(const Options& options, const std::string& contentRoot) {
    RunSummary summary;
    Platform::Random::Seed(options.seed);

    Platform::ServiceOptions serviceOptions;
    serviceOptions.dataDir = options.dataDir;
    serviceOptions.remoteConfigPath = options.remoteConfigFile;
    serviceOptions.analyticsPath = options.analyticsFile;
    // The services are made before the world and outlive it, so nothing in it outlives what it
    // reports to. Both live on the heap: on the web the browser drives the frames after this
    // function's stack has been unwound, so there they are handed over and never freed.
    auto services =
        std::make_unique<Platform::ScopedServices>(Platform::MakeStandardServices(serviceOptions));
    Platform::InstallQuitSignalHandlers();

    RunReport report;
    {
        auto ownedWorld = std::make_unique<Platform::World>();
        Platform::World& world = *ownedWorld;
        world.SetContentRoot(contentRoot);
        world.AddSystem(std::make_unique<Platform::QuitSignalPoller>());
        if (options.autoplay) {
            AutoplaySettings settings;
            settings.seed = options.seed;
            world.AddSystem(std::make_unique<Autoplay>(settings));
        }

        if (world.Scenes().LoadScene(kMainSceneName) == nullptr) {
            Platform::Log::Error(std::string("The main scene \"") + kMainSceneName +
                                 "\" could not be loaded from " + contentRoot);
            Platform::RestoreQuitSignalHandlers();
            summary.exitCode = kExitNoContent;
            return summary;
        }
        LevelTracker tracker;
        if (!tracker.Attach() && options.levels)
            Platform::Log::Warning("The main scene has no event bus; --levels cannot count levels");

        Platform::ApplicationService& application = Platform::Services::GetApplication();
        if (!options.screenshotFile.empty()) {
            if (Platform::RunHeadlessScreenshot(world, *options.frames, options.screenshotFile, options.width,
                                                options.height) != Platform::kRunOk)
                summary.exitCode = kExitRunFailed;
            summary.frames = *options.frames;
        } else if (options.headless) {
            Platform::HeadlessHost host(world);
            host.RunUntil(
                [&] {
                    if (application.IsQuitting()) return true;
                    if (options.levels && tracker.EndedCount() >= *options.levels) return true;
                    return false;
                },
                options.frames.value_or(std::numeric_limits<int64_t>::max()));
            summary.frames = host.FramesRun();
        } else {
            Platform::RunOptions run;
            run.window.width = options.width;
            run.window.height = options.height;
            run.frames = options.frames;
            const int64_t before = Platform::Time::FrameCount();
#ifdef __EMSCRIPTEN__
            // The call below hands the frames to the browser and unwinds this stack without coming
            // back: what the frames use must not be destroyed on the way out.
            (void)ownedWorld.release();
            (void)services.release();
            tracker.Detach();
#endif
            if (Platform::RunWindowed(world, run) != Platform::kRunOk) summary.exitCode = kExitRunFailed;
            summary.frames = Platform::Time::FrameCount() - before;
        }

        // Every way a run ends goes through the quit path, which saves.
        application.Quit();
        summary.levelsEnded = tracker.EndedCount();

        report.levels = tracker.Levels();
        report.frames = summary.frames;
        if (const auto* player = Corvane::Data::Local::PlayerData::Instance()) {
            report.levelIndex = player->m_Data.m_CurrentLevelIndex;
            report.coins = player->m_Data.m_Currencies.m_Coin.m_Value;
        }
        tracker.Detach();
    }
    Platform::RestoreQuitSignalHandlers();

    if (!options.reportFile.empty() &&
        !Platform::FileSystem::WriteTextAtomic(options.reportFile, RunReportJson(report) + "\n")) {
        Platform::Log::Error("The run report could not be written to " + options.reportFile);
        summary.exitCode = kExitReportFailed;
    }
    return summary;
}

}  // namespace Gangrun
