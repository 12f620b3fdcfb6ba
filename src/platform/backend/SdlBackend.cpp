// Desktop builds with SDL2 only: the web has its own host, and a build without SDL2 opens no window.
#if !defined(__EMSCRIPTEN__) && defined(GR_HAVE_SDL2)

#include "platform/backend/SdlBackend.h"

#include <SDL.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

namespace {

// Maps an SDL keycode to the engine's key number, or to 0 for a key the engine has no number for,
// which PollEvents then drops.
int32_t TranslateKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyCodes::Left;
        case SDLK_RIGHT:
            return KeyCodes::Right;
        case SDLK_UP:
            return KeyCodes::Up;
        case SDLK_DOWN:
            return KeyCodes::Down;
        case SDLK_RETURN:
            return KeyCodes::Enter;
        default:
            break;
    }
    // The function keys are consecutive on both sides: F3 is two past F1 and becomes 0x1101 + 2 =
    // 0x1103.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCodes::F1 + (key - SDLK_F1);
    // Escape, Backspace, Tab and Space also pass through here, because their SDL codes 27, 8, 9
    // and 32 equal the KeyCodes values.
    if (key > 0 && key < 128) return key;  // SDL's printable keycodes are their lower-case ASCII
    return 0;
}

// The desktop host on one SDL window. Open must succeed before anything else is used, since Screen
// and Present pass the window to SDL unchecked. RunLoop then calls the frame callback, and during
// a frame the input system calls PollEvents, which translates SDL's queue into listener calls.
// Quitting is a flag that both PollEvents and RequestQuit set and RunLoop reads between frames.
class SdlHost final : public PlatformBackend {
public:
    // Also cleans up after an Open that failed halfway, hence the null checks. The context goes
    // before its window, and the video subsystem last.
    ~SdlHost() override {
        if (m_Controller) SDL_GameControllerClose(m_Controller);
        if (m_ControllerTried) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (m_Context) SDL_GL_DeleteContext(m_Context);
        if (m_Window) SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const WindowOptions& options) {
        // The renderer calls libGLESv2 directly; an EGL context is what that library dispatches to.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Stops SDL from inventing mouse events for touches and touches for mouse events, which
        // would report one press twice. Like the hint above, it is set before the video subsystem
        // starts.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Warning(std::string("No display for a window: ") + SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to its offscreen or dummy drivers; nobody would see that
        // window, so count it as no display unless those drivers were asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // Setting SDL_VIDEODRIVER=dummy makes the two names match and the window is accepted; with
        // the variable unset, the same driver counts as no display.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            Log::Warning("No display for a window (only SDL's " + driver + " video driver is available)");
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
        if (!m_Window) {
            Log::Warning(std::string("Could not open a window: ") + SDL_GetError());
            return false;
        }
        m_Context = SDL_GL_CreateContext(m_Window);
        if (!m_Context) {
            Log::Warning(std::string("Could not create an OpenGL ES 3 context: ") + SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(m_Window, m_Context);
        // Asks for buffer swaps to wait for the display refresh. RunLoop has no delay of its own,
        // so this is what paces the frames.
        SDL_GL_SetSwapInterval(1);
        // Starts the clock for RunLoop, so the first time step is counted from here and not from a
        // zero counter.
        m_Last = SDL_GetPerformanceCounter();
        return true;
    }

    const char* Name() const override { return "desktop"; }
    bool HasGraphics() const override { return m_Context != nullptr; }
    void Present() override { SDL_GL_SwapWindow(m_Window); }

    HostScreen Screen() const override {
        HostScreen info;
        int w = 0, h = 0, lw = 0, lh = 0;
        SDL_GL_GetDrawableSize(m_Window, &w, &h);
        SDL_GetWindowSize(m_Window, &lw, &lh);
        info.width = w;
        info.height = h;
        // A 540 wide window with 1080 drawable pixels gives 2.0; a window of zero width gives 1.0
        // instead of a division by zero.
        info.pixelRatio = lw > 0 ? static_cast<float>(w) / static_cast<float>(lw) : 1.0f;
        float ddpi = 0.0f;
        // The display's figure is scaled to drawable pixels, so 96 dpi at a ratio of 2 becomes
        // 192. When SDL has no figure, HostScreen's default of 160 stays.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_Window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            info.dpi = ddpi * info.pixelRatio;
        return info;
    }

    void RunLoop(const std::function<bool(float)>& frame) override {
        // The flag is read only between frames, so a quit that arrives during a frame lets that
        // frame finish. A frame callback that returns false ends the loop as well.
        while (!m_QuitRequested) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // The tick difference is divided in double and narrowed afterwards, which keeps the
            // precision of a short step: 16,000,000 ticks at 1,000,000,000 per second give 0.016.
            const float dt = static_cast<float>(static_cast<double>(now - m_Last) /
                                                static_cast<double>(SDL_GetPerformanceFrequency()));
            m_Last = now;
            if (!frame(dt)) break;
        }
    }

    void PollEvents(BackendListener& listener) override {
        SDL_Event e;
        // Empties the whole queue in one call, so the listener hears everything that has arrived,
        // in SDL's order, before the frame goes on.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // The listener hears of the quit first, while the loop is still running, and
                    // the flag then ends RunLoop after this frame.
                    listener.OnQuitRequested();
                    m_QuitRequested = true;
                    break;
                case SDL_APP_LOWMEMORY:
                    listener.OnLowMemory();
                    break;
                case SDL_WINDOWEVENT:
                    // SDL sends this event for resizes by the user and by the program alike. The
                    // screen is measured again because the event carries window units, not
                    // drawable pixels.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) listener.OnScreenChanged(Screen());
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) listener.OnFocusChanged(false);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) listener.OnFocusChanged(true);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Only the left button acts as a pointer, and mouse events that SDL made from
                    // a touch are dropped because the finger events below already report them.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    m_MouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                    listener.OnPointer({0, m_MouseDown ? PointerPhase::Began : PointerPhase::Ended,
                                        FromWindow(e.button.x, e.button.y), true});
                    break;
                case SDL_MOUSEMOTION:
                    // Movement counts only while the button is held, so the listener gets no Moved
                    // from the mouse before its Began.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !m_MouseDown) break;
                    listener.OnPointer({0, PointerPhase::Moved, FromWindow(e.motion.x, e.motion.y), true});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Began
                                               : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                                        : PointerPhase::Moved;
                    // SDL gives finger positions as fractions of the window with y pointing down.
                    // On a 1080x1920 drawable, a touch at (0.5, 0.25) becomes (540, 1440) from the
                    // bottom-left corner.
                    const HostScreen s = Screen();
                    // Finger ids count from 0 per device; keep them clear of the mouse's pointer 0.
                    listener.OnPointer({static_cast<int64_t>(e.tfinger.fingerId) + 1,
                                        phase,
                                        {e.tfinger.x * static_cast<float>(s.width),
                                         (1.0f - e.tfinger.y) * static_cast<float>(s.height)},
                                        false});
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const int32_t key = TranslateKey(e.key.keysym.sym);
                    // Held keys come through as further key-down events with repeat set, so a
                    // listener that wants single presses has to check it.
                    if (key) listener.OnKey({key, e.type == SDL_KEYDOWN, e.key.repeat != 0});
                    break;
                }
                default:
                    break;
            }
        }
    }

    std::string PersistentDataPath() override {
        // The path is worked out and its folder created on the first call only. If creation fails,
        // the path is still returned and the warning is not repeated.
        if (m_DataPath.empty()) {
            m_DataPath = BuildDataFolder();
            if (!FileSystem::CreateDirectories(m_DataPath))
                Log::Warning("Could not create the data folder '" + m_DataPath + "'");
        }
        return m_DataPath;
    }

    // Desktops rumble a game controller when one is plugged in; otherwise the request is only logged.
    void Vibrate(int32_t milliseconds) override {
        // Negative lengths are ignored; they would turn into huge unsigned durations in the cast
        // below.
        if (milliseconds < 0) return;
        if (!m_ControllerTried) {
            // Marked before trying, so the search runs once: a controller plugged in after the
            // first request is not picked up. The destructor reads the same flag to shut the
            // subsystem down.
            m_ControllerTried = true;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
                for (int i = 0; i < SDL_NumJoysticks() && !m_Controller; ++i)
                    if (SDL_IsGameController(i)) m_Controller = SDL_GameControllerOpen(i);
        }
        // A missing controller and a refused rumble both fall through to the log line.
        if (m_Controller &&
            SDL_GameControllerRumble(m_Controller, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0)
            return;
        Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
    }
    void RequestQuit() override { m_QuitRequested = true; }

private:
    // Converts window units with y down to drawable pixels with y up. At a ratio of 2 and a
    // drawable height of 1920, a click at (100, 200) becomes (200, 1920 - 400) = (200, 1520).
    glm::vec2 FromWindow(int32_t x, int32_t y) const {
        const HostScreen s = Screen();
        return {static_cast<float>(x) * s.pixelRatio,
                static_cast<float>(s.height) - static_cast<float>(y) * s.pixelRatio};
    }

    SDL_Window* m_Window = nullptr;
    SDL_GLContext m_Context = nullptr;
    Uint64 m_Last = 0;
    SDL_GameController* m_Controller = nullptr;
    bool m_ControllerTried = false;
    bool m_QuitRequested = false;
    // Holds the left button's state between polls, since a drag can last many frames.
    bool m_MouseDown = false;
    std::string m_DataPath;
};

}  // namespace

std::unique_ptr<PlatformBackend> CreateSdlBackend(const WindowOptions& options) {
    auto host = std::make_unique<SdlHost>();
    // On failure the half-opened host is destroyed on return, and the null tells OpenHost to fall
    // back to a headless run.
    if (!host->Open(options)) return nullptr;
    return host;
}

}  // namespace Platform

#else

#include "platform/backend/SdlBackend.h"

namespace Platform {

// Keeps the function available in builds without this host, so OpenHost can call it without
// checking the build.
std::unique_ptr<PlatformBackend> CreateSdlBackend(const WindowOptions&) {
    return nullptr;
}

}  // namespace Platform

#endif
