#include "GameRun.h"

#include <algorithm>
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
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/backend/Run.h"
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

// The host a run asks for and how its frames are timed: a replay at its recorded steps for its
// recorded frames, a screenshot offscreen and a headless run at the fixed step, a window at the
// host's own pace.
Platform::RunOptions HostFor(const Options& options, const Recording* replay) {
    Platform::RunOptions run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.frames = options.frames;
    if (replay) {
        run.host = Platform::HostKind::Bare;
        run.frames = std::min(replay->frames, options.frames.value_or(replay->frames));
    } else if (!options.screenshotFile.empty()) {
        run.host = Platform::HostKind::Offscreen;
        run.screenshotPath = options.screenshotFile;
    } else if (options.headless) {
        run.host = Platform::HostKind::Bare;
    }
    return run;
}

// Everything the frames of a run use, made in this order and gone in the reverse: the services
// outlive the world, so nothing in it outlives what it reports to. Where the host's loop does not
// return (the browser drives the frames) the session is handed over and never freed.
struct GameSession {
    explicit GameSession(const Options& runOptions)
        : options(runOptions), keyFrames(runOptions.keyFramesDir) {}

    // After every frame: keeps a key frame of an offscreen run, samples the soak probe, and says
    // whether the run is over.
    bool AfterFrame(const Platform::Framebuffer* image) {
        if (Platform::kBuildWritesImages && image && !options.keyFramesDir.empty())
            keyFrames.AfterFrame(*world, *image);
        if (options.soakCheck) soak.Sample(*world, tracker.EndedCount());
        if (Platform::Services::GetApplication().IsQuitting()) return true;
        return options.levels && tracker.EndedCount() >= *options.levels;
    }

    const Options options;
    std::shared_ptr<const Recording> replay;
    std::unique_ptr<Platform::FrameClock> clock;
    std::unique_ptr<Platform::ScopedServices> services;
    RunRecorder recorder;
    FeedbackOutputs feedbackOutputs;
    std::unique_ptr<Platform::World> world;
    LevelTracker tracker;
    SoakProbe soak;
    KeyFrames keyFrames;
};

// The recording's header for this run, from the save as it is now.
RecordingHeader RecordingHeaderFor(const Options& options, uint32_t seed) {
    RecordingHeader header;
    header.seed = seed;
    header.frameTime = kHeadlessFrameSeconds;
    header.autoplay = options.autoplay;
    header.levels = options.levels;
    header.frames = options.frames;
    // The stand-in player presses buttons where the interface is laid out, drawn or not.
    header.interface = !options.headless || !options.screenshotFile.empty() || options.autoplay;
    header.startSave = CurrentSave();
    return header;
}

}  // namespace

RunSummary RunGame(const Options& options, const std::string& contentRoot) {
    RunSummary summary;
    auto session = std::make_unique<GameSession>(options);
    GameSession& s = *session;
    if (!options.replayFile.empty()) {
        std::string error;
        std::optional<Recording> read = ReadRecording(options.replayFile, error);
        if (!read) {
            Platform::Log::Error("The recording " + options.replayFile + " cannot be replayed: " + error);
            summary.exitCode = kExitRecordingFailed;
            return summary;
        }
        s.replay = std::make_shared<const Recording>(std::move(*read));
    }
    const uint32_t seed = s.replay ? s.replay->header.seed : options.seed;
    Platform::Random::Seed(seed);
    summary.seed = seed;

    Platform::RunOptions run = HostFor(options, s.replay.get());
    if (s.replay)
        s.clock = std::make_unique<ReplayClock>(*s.replay);
    else if (run.host != Platform::HostKind::Window)
        s.clock = std::make_unique<Platform::FixedClock>(kHeadlessFrameSeconds);
    run.clock = s.clock.get();
    std::unique_ptr<Platform::PlatformBackend> host = Platform::OpenHost(run);
    if (!host) {
        summary.exitCode = kExitRunFailed;
        return summary;
    }

    Platform::ServiceOptions serviceOptions;
    serviceOptions.dataDir = options.dataDir.empty() ? host->PersistentDataPath() : options.dataDir;
    serviceOptions.remoteConfigPath = options.remoteConfigFile;
    serviceOptions.analyticsPath = options.analyticsFile;
    s.services = std::make_unique<Platform::ScopedServices>(Platform::MakeStandardServices(serviceOptions));

    if (s.replay) PrepareReplaySave(s.replay->header);
    if (options.startLevel) WriteStartLevel(SavePath(), *options.startLevel);
    if (!options.recordFile.empty()) {
        if (!Platform::kBuildLoopsReturn || !host->LoopReturns()) {
            // The recording is written when the run is over, which on this host it never is.
            Platform::Log::Warning(std::string("--record is not available on the ") + host->Name() + " host");
        } else if (!s.recorder.Open(options.recordFile, RecordingHeaderFor(options, seed))) {
            summary.exitCode = kExitRecordingFailed;
            return summary;
        }
    }
    if (!s.feedbackOutputs.Open(options.audioOutFile, options.hapticsLogFile)) {
        summary.exitCode = kExitReportFailed;
        return summary;
    }
    Platform::InstallQuitSignalHandlers();

    s.world = std::make_unique<Platform::World>();
    Platform::World& world = *s.world;
    world.SetContentRoot(contentRoot);
    world.AddSystem(std::make_unique<Platform::QuitSignalPoller>());
    if (options.startLevel && !host->DataReadyBeforeFrames())
        WriteStartLevelAtFirstFrame(world, SavePath(), *options.startLevel);
    if (options.autoplay) {
        AutopilotSettings settings;
        settings.seed = options.seed;
        settings.skill = options.skill;
        // Windowed and screenshot runs draw their interface; a headless one only lays it out.
        const bool drawsInterface = !options.headless || !options.screenshotFile.empty();
        Autopilot::AddTo(world, settings, s.recorder.IsOpen() ? &s.recorder : nullptr, !drawsInterface);
    } else if (s.replay) {
        AttachReplay(world, s.replay);
    }
    if (s.recorder.IsOpen()) {
        world.AddSystem(std::make_unique<RecordingClock>(s.recorder));
        s.recorder.ListenToHost();
    }
    if (options.watch) WatchContent(world);

    if (world.Scenes().LoadScene(kMainSceneName) == nullptr) {
        Platform::Log::Error(std::string("The main scene \"") + kMainSceneName +
                             "\" could not be loaded from " + contentRoot);
        s.world.reset();
        Platform::RestoreQuitSignalHandlers();
        summary.exitCode = kExitNoContent;
        return summary;
    }
    if (!s.tracker.Attach(world) && options.levels)
        Platform::Log::Warning("The main scene has no event bus; --levels cannot count levels");

    run.afterFrame = [&s](const Platform::Framebuffer* image) { return s.AfterFrame(image); };
    if (!host->LoopReturns()) (void)session.release();
    const Platform::RunResult result = Platform::Run(world, std::move(host), run);
    if (result.status != Platform::kRunOk) summary.exitCode = kExitRunFailed;
    summary.frames = result.frames;

    // Every way a run ends goes through the quit path, which saves.
    Platform::ApplicationService& application = Platform::Services::GetApplication();
    application.Quit();
    if (application.Failed() && summary.exitCode == kExitOk) summary.exitCode = kExitNoContent;
    if (s.soak.Failed() && summary.exitCode == kExitOk) summary.exitCode = kExitRunFailed;
    summary.levelsEnded = s.tracker.EndedCount();

    RunReport report;
    report.levels = s.tracker.Levels();
    report.frames = summary.frames;
    if (const auto* player = Corvane::Data::Local::PlayerData::Instance()) {
        report.levelIndex = player->m_Data.m_CurrentLevelIndex;
        report.coins = player->m_Data.m_Currencies.m_Coin.m_Value;
    }
    s.tracker.Detach();
    s.world.reset();
    Platform::RestoreQuitSignalHandlers();

    if (s.recorder.IsOpen() && !s.recorder.Finish(summary.frames)) summary.exitCode = kExitRecordingFailed;
    if (!s.feedbackOutputs.Finish()) summary.exitCode = kExitReportFailed;
    if (!options.reportFile.empty() &&
        !Platform::FileSystem::WriteTextAtomic(options.reportFile, RunReportJson(report) + "\n")) {
        Platform::Log::Error("The run report could not be written to " + options.reportFile);
        summary.exitCode = kExitReportFailed;
    }
    return summary;
}

}  // namespace Gangrun
