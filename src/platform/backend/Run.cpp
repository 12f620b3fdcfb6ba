#include "platform/backend/Run.h"

#include <algorithm>
#include <memory>

#include "platform/HeadlessHost.h"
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
#include "platform/services/Storage.h"

namespace Platform {

namespace {

constexpr int64_t kFallbackFrames = 600;

// Makes the backend the active host for as long as the run lasts.
class ActiveHost {
public:
    explicit ActiveHost(PlatformBackend& backend) {
        HostEvents::SetActive(&backend);
        HostEvents::SetScreen(backend.Screen());
    }
    ~ActiveHost() { HostEvents::SetActive(nullptr); }
    ActiveHost(const ActiveHost&) = delete;
    ActiveHost& operator=(const ActiveHost&) = delete;
};

struct WindowedRun {
    World* world = nullptr;
    std::unique_ptr<PlatformBackend> backend;
    std::unique_ptr<ActiveHost> active;
    std::unique_ptr<ServiceBridge> bridge;
    RenderSystem* renderer = nullptr;
    std::optional<int64_t> frames;
    int64_t framesRun = 0;
};

int RunOnBackend(World& world, std::unique_ptr<PlatformBackend> backend, std::optional<int64_t> frames) {
    // On the web RunLoop never comes back; the run's state lives as long as the page.
    static WindowedRun run;
    run.world = &world;
    run.backend = std::move(backend);
    run.active = std::make_unique<ActiveHost>(*run.backend);
    run.frames = frames;
    world.AddSystem(std::make_unique<HostInputSystem>(*run.backend));
    run.bridge = std::make_unique<ServiceBridge>(world, *run.backend);
    run.renderer = static_cast<RenderSystem*>(
        &world.AddSystem(std::make_unique<RenderSystem>(run.backend->HasGraphics())));
    Log::Info(std::string("Running on the ") + run.backend->Name() + " host");
    run.backend->RunLoop([](float dt) {
        if (run.frames && run.framesRun >= *run.frames) return false;
        if (Services::GetApplication().IsQuitting()) return false;
        // Sound starts once the first frame is on screen: creating a browser's audio context takes
        // longer than a frame, and nothing sounds before the player's first touch anyway.
        if (run.framesRun == 1) AudioEngine::Global().Open(run.backend->AudioDeviceName());
        const HostScreen screen = run.backend->Screen();
        run.renderer->SetTargetSize(screen.width, screen.height);
        run.world->Frame(dt);
        run.backend->Present();
        ++run.framesRun;
        PublishWebFrame(run.framesRun, static_cast<int64_t>(run.renderer->LastFrame().drawCalls));
        return true;
    });
    run.bridge.reset();
    run.active.reset();
    AudioEngine::Global().Close();
    run.backend.reset();
    return kRunOk;
}

}  // namespace

std::string DefaultPersistentDataPath() {
    // One answer for the storage service and the hosts: the storage's default folder.
    return DefaultDataFolder();
}

int RunWindowed(World& world, const RunOptions& options) {
    std::unique_ptr<PlatformBackend> backend;
#if defined(__EMSCRIPTEN__)
    backend = CreateWebBackend(options.window);
#elif defined(GR_HAVE_SDL2)
    backend = CreateSdlBackend(options.window);
#endif
    if (!backend) {
        Log::Warning("No display available: running headless instead");
        return RunHeadless(world, options.frames.value_or(kFallbackFrames));
    }
    return RunOnBackend(world, std::move(backend), options.frames);
}

int RunHeadless(World& world, int64_t frames) {
    HeadlessBackend backend;
    ActiveHost active(backend);
    world.AddSystem(std::make_unique<HostInputSystem>(backend));
    ServiceBridge bridge(world, backend);
    AudioEngine::Global().Open(backend.AudioDeviceName());
    auto& renderer = static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>(false)));
    renderer.SetTargetSize(backend.Screen().width, backend.Screen().height);
    HeadlessHost host(world);
    host.RunFrames(frames);
    AudioEngine::Global().Close();
    return kRunOk;
}

int RunHeadlessScreenshot(World& world, int64_t frames, const std::string& pngPath, int32_t width,
                          int32_t height, const std::function<bool(const Framebuffer&)>& afterFrame) {
    if (width <= 0 || height <= 0) {
        Log::Error("A screenshot needs a size of at least 1x1");
        return kRunFailed;
    }
    HeadlessBackend::Settings settings;
    settings.screen = {width, height, 160.0f, 1.0f};
    settings.offscreenGraphics = true;
    HeadlessBackend backend(settings);
    if (!backend.HasGraphics()) {
        Log::Error("No offscreen GL device: cannot take the screenshot '" + pngPath + "'");
        return kRunFailed;
    }
    ActiveHost active(backend);
    Framebuffer target;
    if (!target.Create(width, height)) return kRunFailed;
    world.AddSystem(std::make_unique<HostInputSystem>(backend));
    ServiceBridge bridge(world, backend);
    auto& renderer = static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>(true)));
    renderer.SetTargetSize(width, height);
    renderer.SetFramebuffer(&target);
    HeadlessHost host(world);
    if (afterFrame) {
        for (int64_t i = 0; i < std::max<int64_t>(frames, 1); ++i) {
            host.RunFrames(1);
            if (afterFrame(target)) break;
        }
    } else {
        host.RunFrames(frames > 0 ? frames : 1);
    }
    const bool written = WritePng(target.Read(), pngPath);
    // The GL objects go with the context: the render system must not outlive it holding them.
    renderer.SetFramebuffer(nullptr);
    renderer.ReleaseGpu();
    return written ? kRunOk : kRunFailed;
}

}  // namespace Platform
