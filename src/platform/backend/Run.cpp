/*
 * Opens the host a run asks for, attaches its systems to the world and steps the world until
 * something ends the loop. OpenHost comes first and may rewrite the options; Run needs the
 * rewritten ones, because its setup, frames and teardown all branch on the host kind. What the
 * frames use sits in one HostRun, and the host's loop calls back into its Frame. RunWindowed and
 * RunHeadlessScreenshot wrap these two steps for the common cases.
 */
#include "platform/backend/Run.h"

#include <algorithm>
#include <memory>

#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/AudioEngine.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/HostEvents.h"
#include "platform/backend/HostInputSystem.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/ServiceBridge.h"
#include "platform/backend/WebBackend.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Services.h"

namespace Platform {

namespace {

constexpr int64_t kFallbackFrames = 600;

// Makes the backend the active host for as long as the run lasts.
class ActiveHost {
public:
    explicit ActiveHost(PlatformBackend& backend) {
        HostEvents::SetActive(&backend);
        // Stores the screen without firing ScreenChanged, so code reading HostEvents::Screen()
        // during setup gets this host's size and not the 1080x1920 default.
        HostEvents::SetScreen(backend.Screen());
    }
    ~ActiveHost() { HostEvents::SetActive(nullptr); }
    ActiveHost(const ActiveHost&) = delete;
    ActiveHost& operator=(const ActiveHost&) = delete;
};

// Everything the frames of a run use. On a host whose loop does not return it is never freed.
struct HostRun {
    // The options are copied, but the world is held by reference and has to outlive the run.
    HostRun(World& runWorld, std::unique_ptr<PlatformBackend> host, const RunOptions& runOptions)
        : world(runWorld), backend(std::move(host)), options(runOptions) {}

    // One frame at the host's pace; false ends the run.
    bool Frame(float hostSeconds) {
        // Tested before stepping: a limit of 0 runs nothing, and a limit of 3 ends the run on the
        // fourth call with framesRun at 3.
        if (options.frames && framesRun >= *options.frames) return false;
        if (Services::GetApplication().IsQuitting()) return false;
        if (options.host == HostKind::Window) {
            // Sound starts once the first frame is on screen: creating a browser's audio context
            // takes longer than a frame, and nothing sounds before the player's first touch anyway.
            if (framesRun == 1) AudioEngine::Global().Open(backend->AudioDeviceName());
            const HostScreen screen = backend->Screen();
            renderer->SetTargetSize(screen.width, screen.height);
        }
        // The clock is asked about the frame about to run, one past the world's current number;
        // without a clock the host's measured step is used as it is.
        const int64_t frame = world.FrameNumber() + 1;
        world.Frame(options.clock ? options.clock->FrameSeconds(frame, hostSeconds) : hostSeconds);
        backend->Present();
        ++framesRun;
        if (options.host == HostKind::Window)
            PublishWebFrame(framesRun, static_cast<int64_t>(renderer->LastFrame().drawCalls));
        // framesRun already includes this frame, so a run that afterFrame ends at once reports 1.
        return !(options.afterFrame && options.afterFrame(target.get()));
    }

    World& world;
    // Members are destroyed in reverse order, so when Run returns early the target, the bridge and
    // the active-host mark still go before the backend they depend on.
    std::unique_ptr<PlatformBackend> backend;
    RunOptions options;
    std::unique_ptr<ActiveHost> active;
    std::unique_ptr<ServiceBridge> bridge;
    std::unique_ptr<Framebuffer> target;  // Offscreen
    RenderSystem* renderer = nullptr;
    int64_t framesRun = 0;
};

}  // namespace

std::unique_ptr<PlatformBackend> OpenHost(RunOptions& options) {
    HeadlessBackend::Settings settings;
    switch (options.host) {
        case HostKind::Bare:
        case HostKind::Headless:
            return std::make_unique<HeadlessBackend>(settings);
        case HostKind::Offscreen: {
            const std::string& png = options.screenshotPath;
            if (options.window.width <= 0 || options.window.height <= 0) {
                Log::Error("A screenshot needs a size of at least 1x1");
                return nullptr;
            }
            settings.screen = {options.window.width, options.window.height, 160.0f, 1.0f};
            settings.offscreenGraphics = true;
            auto host = std::make_unique<HeadlessBackend>(settings);
            if (!host->HasGraphics()) {
                Log::Error("No offscreen GL device: cannot take the screenshot '" + png + "'");
                return nullptr;
            }
            // A screenshot needs a frame to show: an unset limit, 0 and -3 all become 1, while 5
            // stays 5.
            options.frames = std::max<int64_t>(options.frames.value_or(1), 1);
            return host;
        }
        case HostKind::Window:
            break;
    }
    // The web host is tried first, then SDL; each returns null when it cannot serve, and with
    // neither the run goes headless.
    std::unique_ptr<PlatformBackend> window = CreateWebBackend(options.window);
    if (!window) window = CreateSdlBackend(options.window);
    if (window) return window;
    Log::Warning("No display available: running headless instead");
    // Written back for Run: if this still said Window, Frame would handle the headless host as a
    // window. The frame limit below is needed because no window can be closed to end the run.
    options.host = HostKind::Headless;
    if (!options.frames) options.frames = kFallbackFrames;
    return std::make_unique<HeadlessBackend>(settings);
}

RunResult Run(World& world, std::unique_ptr<PlatformBackend> host, const RunOptions& options) {
    auto run = std::make_unique<HostRun>(world, std::move(host), options);
    PlatformBackend& backend = *run->backend;
    const HostKind kind = options.host;
    // A Bare run skips this block and leaves renderer null, so any use of renderer must stay
    // behind a check of the host kind.
    if (kind != HostKind::Bare) {
        run->active = std::make_unique<ActiveHost>(backend);
        world.AddSystem(std::make_unique<HostInputSystem>(backend));
        run->bridge = std::make_unique<ServiceBridge>(world, backend);
        const bool drawn = kind != HostKind::Headless && backend.HasGraphics();
        run->renderer = static_cast<RenderSystem*>(&world.AddSystem(std::make_unique<RenderSystem>(drawn)));
        run->renderer->SetTargetSize(backend.Screen().width, backend.Screen().height);
    }
    // Headless opens sound before the loop, Window opens it in Frame, and Bare and Offscreen open
    // none.
    if (kind == HostKind::Headless) AudioEngine::Global().Open(backend.AudioDeviceName());
    if (kind == HostKind::Offscreen) {
        run->target = std::make_unique<Framebuffer>();
        if (!run->target->Create(options.window.width, options.window.height)) return {kRunFailed, 0};
        run->renderer->SetFramebuffer(run->target.get());
    }
    if (kind == HostKind::Window) Log::Info(std::string("Running on the ") + backend.Name() + " host");

    HostRun* frames = run.get();
    // Ownership has to be given up before RunLoop, which does not come back on such a host;
    // otherwise unwinding this call could free the state its frames still use. The code below the
    // loop then never runs, so the emptied pointer is not read.
    if (!backend.LoopReturns()) (void)run.release();  // the page keeps it for as long as it lives
    backend.RunLoop([frames](float hostSeconds) { return frames->Frame(hostSeconds); });

    RunResult result{kRunOk, run->framesRun};
    if (kind == HostKind::Offscreen) {
        // The image is read while the framebuffer and its context still exist. A failed write
        // changes the status, but the teardown goes on.
        if (!WritePng(run->target->Read(), options.screenshotPath)) result.status = kRunFailed;
        // The GL objects go with the context: the render system must not outlive it holding them.
        run->renderer->SetFramebuffer(nullptr);
        run->renderer->ReleaseGpu();
        run->target.reset();
    }
    // The bridge was built on the backend and HostEvents points at it, so both let go before the
    // backend is destroyed.
    run->bridge.reset();
    run->active.reset();
    if (kind == HostKind::Window || kind == HostKind::Headless) AudioEngine::Global().Close();
    run->backend.reset();
    return result;
}

int RunWindowed(World& world, const RunOptions& options) {
    // OpenHost may change the options, so it works on a copy and the caller's stay as they were.
    RunOptions run = options;
    run.host = HostKind::Window;
    std::unique_ptr<PlatformBackend> host = OpenHost(run);
    return Run(world, std::move(host), run).status;
}

int RunHeadlessScreenshot(World& world, int64_t frames, const std::string& pngPath, int32_t width,
                          int32_t height) {
    RunOptions run;
    run.host = HostKind::Offscreen;
    run.window.width = width;
    run.window.height = height;
    run.frames = frames;
    run.screenshotPath = pngPath;
    std::unique_ptr<PlatformBackend> host = OpenHost(run);
    // A null host must stop here, since Run dereferences the host without checking it.
    if (!host) return kRunFailed;
    return Run(world, std::move(host), run).status;
}

}  // namespace Platform
