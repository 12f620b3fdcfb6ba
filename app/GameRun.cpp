#include "GameRun.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "Autopilot.h"
#include "ContentWatch.h"
#include "FeedbackOutputs.h"
#include "KeyFrames.h"
#include "LevelTracker.h"
#include "Recording.h"
#include "Replay.h"
#include "RunRecorder.h"
#include "RunReport.h"
#include "SoakProbe.h"
#include "StartLevel.h"
#include "data/local/PlayerData.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/backend/Run.h"
#include "platform/render/Framebuffer.h"
#include "platform/services/QuitSignalPoller.h"
#include "platform/services/Services.h"
#include "platform/services/StandardServices.h"
#include "platform/services/Storage.h"

namespace Gangrun {

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

std::string SavePath() {
    return Platform::FileSystem::Join(Platform::Services::GetStorage().PersistentDataPath(),
                                      Corvane::Data::Local::PlayerData::FileName);
}

// The save file as it is before the run, or nothing when there is none.
std::optional<std::string> CurrentSave() {
    const Platform::Storage& storage = Platform::Services::GetStorage();
    std::string text;
    if (!storage.Exists(SavePath()) || !storage.ReadText(SavePath(), text)) return std::nullopt;
    return text;
}

// A replay starts from the save the recorded run started from. A folder without a save is given the
// recorded one; a save already there is the player's and is never replaced.
void PrepareReplaySave(const RecordingHeader& recorded) {
    const std::optional<std::string> current = CurrentSave();
    if (current == recorded.startSave) return;
    if (!current && Platform::Services::GetStorage().WriteText(SavePath(), *recorded.startSave)) {
        Platform::Log::Info("The replay starts from the recorded run's save file, written to " + SavePath());
        return;
    }
    Platform::Log::Warning(
        "The replay starts from another save file than the recorded run did; it may go its own way");
}

}  // namespace

RunSummary RunGame(const Options& options, const std::string& contentRoot) {
    RunSummary summary;
    std::shared_ptr<const Recording> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        std::optional<Recording> read = ReadRecording(options.replayFile, error);
        if (!read) {
            Platform::Log::Error("The recording " + options.replayFile + " cannot be replayed: " + error);
            summary.exitCode = kExitRecordingFailed;
            return summary;
        }
        replay = std::make_shared<const Recording>(std::move(*read));
    }
    const uint32_t seed = replay ? replay->header.seed : options.seed;
    Platform::Random::Seed(seed);
    summary.seed = seed;

    Platform::ServiceOptions serviceOptions;
    serviceOptions.dataDir = options.dataDir;
    serviceOptions.remoteConfigPath = options.remoteConfigFile;
    serviceOptions.analyticsPath = options.analyticsFile;
    // The services are made before the world and outlive it, so nothing in it outlives what it
    // reports to. Both live on the heap: on the web the browser drives the frames after this
    // function's stack has been unwound, so there they are handed over and never freed.
    auto services =
        std::make_unique<Platform::ScopedServices>(Platform::MakeStandardServices(serviceOptions));

    RunRecorder recorder;
    if (replay) PrepareReplaySave(replay->header);
    if (options.startLevel) WriteStartLevel(SavePath(), *options.startLevel);
#ifdef __EMSCRIPTEN__
    // The browser keeps running the frames after this function is gone, and the recorder with it.
    if (!options.recordFile.empty()) Platform::Log::Warning("--record is not available in the browser");
#else
    if (!options.recordFile.empty()) {
        RecordingHeader header;
        header.seed = seed;
        header.frameTime = kHeadlessFrameSeconds;
        header.autoplay = options.autoplay;
        header.levels = options.levels;
        header.frames = options.frames;
        // The stand-in player presses buttons where the interface is laid out, drawn or not.
        header.interface = !options.headless || !options.screenshotFile.empty() || options.autoplay;
        header.startSave = CurrentSave();
        if (!recorder.Open(options.recordFile, header)) {
            summary.exitCode = kExitRecordingFailed;
            return summary;
        }
    }
#endif
    FeedbackOutputs feedbackOutputs;
    if (!feedbackOutputs.Open(options.audioOutFile, options.hapticsLogFile)) {
        summary.exitCode = kExitReportFailed;
        return summary;
    }
    Platform::InstallQuitSignalHandlers();

    RunReport report;
    {
        auto ownedWorld = std::make_unique<Platform::World>();
        Platform::World& world = *ownedWorld;
        world.SetContentRoot(contentRoot);
        world.AddSystem(std::make_unique<Platform::QuitSignalPoller>());
#ifdef __EMSCRIPTEN__
        if (options.startLevel) WriteStartLevelAtFirstFrame(world, SavePath(), *options.startLevel);
#endif
        if (options.autoplay) {
            AutopilotSettings settings;
            settings.seed = options.seed;
            settings.skill = options.skill;
            // Windowed and screenshot runs draw their interface; a headless one only lays it out.
            const bool drawsInterface = !options.headless || !options.screenshotFile.empty();
            Autopilot::AddTo(world, settings, recorder.IsOpen() ? &recorder : nullptr, !drawsInterface);
        } else if (replay) {
            AttachReplay(world, replay);
        }
        if (recorder.IsOpen()) {
            world.AddSystem(std::make_unique<RecordingClock>(recorder));
            recorder.ListenToHost();
        }
        if (options.watch) WatchContent(world);

        if (world.Scenes().LoadScene(kMainSceneName) == nullptr) {
            Platform::Log::Error(std::string("The main scene \"") + kMainSceneName +
                                 "\" could not be loaded from " + contentRoot);
            Platform::RestoreQuitSignalHandlers();
            summary.exitCode = kExitNoContent;
            return summary;
        }
        LevelTracker tracker;
        if (!tracker.Attach(world) && options.levels)
            Platform::Log::Warning("The main scene has no event bus; --levels cannot count levels");

        Platform::ApplicationService& application = Platform::Services::GetApplication();
        SoakProbe soak;
        auto limitReached = [&] {
            if (options.soakCheck) soak.Sample(world, tracker.EndedCount());
            if (application.IsQuitting()) return true;
            if (options.levels && tracker.EndedCount() >= *options.levels) return true;
            return false;
        };
        if (replay) {
            // The recorded frames, each with its recorded time step; a limit on the command line may
            // stop it sooner.
            const ReplayClock clock(*replay);
            const int64_t frames = std::min(replay->frames, options.frames.value_or(replay->frames));
            while (summary.frames < frames) {
                world.Frame(clock.FrameSeconds(world.FrameNumber() + 1));
                ++summary.frames;
                if (limitReached()) break;
            }
        } else if (!options.screenshotFile.empty()) {
            KeyFrames keyFrames(options.keyFramesDir);
            std::function<bool(const Platform::Framebuffer&)> afterFrame;
            if (!options.keyFramesDir.empty())
                afterFrame = [&](const Platform::Framebuffer& frame) {
                    keyFrames.AfterFrame(world, frame);
                    return limitReached();
                };
            if (Platform::RunHeadlessScreenshot(world, *options.frames, options.screenshotFile, options.width,
                                                options.height, afterFrame) != Platform::kRunOk)
                summary.exitCode = kExitRunFailed;
            summary.frames = *options.frames;
        } else if (options.headless) {
            Platform::HeadlessHost host(world, kHeadlessFrameSeconds);
            host.RunUntil(limitReached, options.frames.value_or(std::numeric_limits<int64_t>::max()));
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
        if (application.Failed() && summary.exitCode == kExitOk) summary.exitCode = kExitNoContent;
        if (soak.Failed() && summary.exitCode == kExitOk) summary.exitCode = kExitRunFailed;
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

    if (recorder.IsOpen() && !recorder.Finish(summary.frames)) summary.exitCode = kExitRecordingFailed;
    if (!feedbackOutputs.Finish()) summary.exitCode = kExitReportFailed;
    if (!options.reportFile.empty() &&
        !Platform::FileSystem::WriteTextAtomic(options.reportFile, RunReportJson(report) + "\n")) {
        Platform::Log::Error("The run report could not be written to " + options.reportFile);
        summary.exitCode = kExitReportFailed;
    }
    return summary;
}

}  // namespace Gangrun
