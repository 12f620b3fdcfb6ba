/*
 * Runs the engine inside a browser page, with stubs for builds without Emscripten. Open sizes the
 * canvas, creates the WebGL2 context, registers the callbacks and starts reading saved data.
 * Pointer and key callbacks only queue events, which PollEvents later hands to the listener in
 * order, while hiding and unloading go to the listener directly. Tick runs once per browser frame
 * and holds back the frame function until the page's storage flag is set. PublishWebFrame reports
 * progress to the page through window.gangrun.
 */
#include "platform/backend/WebBackend.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace Platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = kWebDataFolder;

// Named keys are matched by e.code, the physical key, and characters by e.key, which follows the
// keyboard layout: the key right of Tab gives 'a' on a French layout. Returns 0 for keys that are
// not handled, and OnKeyEvent then ignores them.
int32_t TranslateKey(const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    if (code == "ArrowLeft") return KeyCodes::Left;
    if (code == "ArrowRight") return KeyCodes::Right;
    if (code == "ArrowUp") return KeyCodes::Up;
    if (code == "ArrowDown") return KeyCodes::Down;
    if (code == "Enter") return KeyCodes::Enter;
    if (code == "Escape") return KeyCodes::Escape;
    // The digit check keeps other codes that start with F away from stoi. "F5" gives F1 + 4.
    if (code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return KeyCodes::F1 + std::stoi(code.substr(1)) - 1;
    const std::string key = e.key;
    // e.key is UTF-8, so only ASCII characters have length 1; a letter such as é takes two bytes
    // and falls through to 0.
    if (key.size() == 1) {
        char c = key[0];
        // Folds capitals, so a letter keeps the same code whether or not Shift is held.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return static_cast<unsigned char>(c);
    }
    return 0;
}

// The browser callbacks receive this object's address as their user data, so it must stay in one
// place while they can fire.
class WebHost final : public PlatformBackend {
public:
    ~WebHost() override {
        if (m_Context) emscripten_webgl_destroy_context(m_Context);
    }

    bool Open() {
        // The canvas gets its size before the context: resizing it afterwards reallocates the
        // drawing buffers, which cost a tenth of a second before the first frame.
        UpdateCanvasSize();
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        // Major version 2 asks for WebGL2, which corresponds to OpenGL ES 3.
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = false;
        attributes.antialias = true;
        attributes.depth = true;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        m_Context = emscripten_webgl_create_context(kCanvas, &attributes);
        // A failed creation gives zero or a negative error code. It is stored as 0 because
        // HasGraphics and the destructor take any other value for a real context.
        if (m_Context <= 0) {
            Log::Error("This browser has no WebGL2: nothing can be drawn");
            m_Context = 0;
            return false;
        }
        emscripten_webgl_make_context_current(m_Context);
        UpdateCanvasSize();

        emscripten_set_touchstart_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, &WebHost::OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, &WebHost::OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, true, &WebHost::OnMouse);
        // Listens on the window, so a drag that leaves the canvas still gets its release.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnKeyEvent);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnKeyEvent);
        emscripten_set_visibilitychange_callback(this, true, &WebHost::OnVisibility);
        emscripten_set_beforeunload_callback(this, &WebHost::OnBeforeUnload);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::OnResize);

        // The saved folder lives in IndexedDB; frames wait until it has been read back.
        EM_ASM(
            {
                var folder = UTF8ToString($0);
                try {
                    // mkdir throws when the folder already exists, which is fine here.
                    FS.mkdir(folder);
                } catch (e) {}
                Module.gangrunStorageReady = false;
                // Without IndexedDB (blocked, private browsing) the folder stays in memory: the game
                // plays on and keeps its progress for as long as the page lives.
                try {
                    if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("no indexedDB");
                    FS.mount(IDBFS, {}, folder);
                    // true copies from IndexedDB into memory. The call returns at once and the
                    // callback runs later, so Open finishes before the data is there.
                    FS.syncfs(
                        true, function(error) {
                            if (error) console.warn("gangrun: could not read saved data", error);
                            // Set after a failed read too; otherwise Tick would hold back the
                            // frames for good.
                            Module.gangrunStorageReady = true;
                        });
                } catch (e) {
                    console.warn("gangrun: IndexedDB is unavailable; progress is kept in memory only", e);
                    // Makes PersistentDataChanged return early, since there is no store to sync
                    // to.
                    Module.gangrunNoIndexedDB = true;
                    Module.gangrunStorageReady = true;
                }
            },
            kDataFolder);
        return true;
    }

    const char* Name() const override { return "web"; }
    bool HasGraphics() const override { return m_Context != 0; }
    void Present() override {}  // the browser shows the canvas when the frame callback returns

    HostScreen Screen() const override { return m_Screen; }

    void RunLoop(const std::function<bool(float)>& frame) override {
        m_Frame = frame;
        m_Last = emscripten_get_now();
        // A rate of 0 follows requestAnimationFrame. The final true makes the call leave by
        // unwinding the stack instead of returning, so code placed after RunLoop does not run;
        // LoopReturns reports this.
        emscripten_set_main_loop_arg(&WebHost::Tick, this, 0, true);
    }

    void PollEvents(BackendListener& listener) override {
        // Kept for the visibility and unload callbacks, which do not wait for the next poll.
        m_Listener = &listener;
        // The size goes first, so the listener knows the new screen before it gets pointer
        // positions.
        if (m_SizeChanged) {
            m_SizeChanged = false;
            listener.OnScreenChanged(m_Screen);
        }
        while (!m_Pointers.empty()) {
            listener.OnPointer(m_Pointers.front());
            m_Pointers.pop_front();
            ++m_PointersDelivered;
        }
        while (!m_Keys.empty()) {
            listener.OnKey(m_Keys.front());
            m_Keys.pop_front();
        }
    }

    std::string PersistentDataPath() override { return BuildDataFolder(); }
    // The read from IndexedDB ends in a later callback, so data may be missing until Tick runs the
    // first frame.
    bool DataReadyBeforeFrames() const override { return false; }
    bool LoopReturns() const override { return false; }
    void AudioPaused(bool paused) override {
        EM_ASM({ window.gangrunAudioPaused = !!$0; }, paused ? 1 : 0);
    }

    // If three saves come quickly, the first starts a sync and the other two only set
    // gangrunSyncAgain, so one further sync covers both.
    void PersistentDataChanged() override {
        // One sync at a time; a save during a sync asks for one more once it ends.
        EM_ASM({
            if (Module.gangrunNoIndexedDB) return;
            if (Module.gangrunSyncing) {
                Module.gangrunSyncAgain = true;
                return;
            }
            var sync = function() {
                Module.gangrunSyncing = true;
                // false copies from memory to IndexedDB, the opposite of the call in Open.
                FS.syncfs(
                    false, function(error) {
                        Module.gangrunSyncing = false;
                        // A full or failing store: the progress stays in memory and the next save
                        // tries again.
                        if (error)
                            console.warn("gangrun: saving to IndexedDB failed; progress is kept in memory",
                                         error);
                        // Checked after a failure as well, so a save made during a failed sync
                        // still gets its own attempt.
                        if (Module.gangrunSyncAgain) {
                            Module.gangrunSyncAgain = false;
                            sync();
                        }
                    });
            };
            sync();
        });
    }

    // 0 cancels a running vibration (navigator.vibrate(0)).
    void Vibrate(int32_t milliseconds) override {
        if (milliseconds >= 0) emscripten_vibrate(milliseconds);
    }
    // Only sets a flag; the next Tick past the storage check cancels the loop without running
    // another frame.
    void RequestQuit() override { m_QuitRequested = true; }

    int64_t PointersDelivered() const { return m_PointersDelivered; }

private:
    // Works out the drawing size in device pixels from the canvas's CSS size. An 800 by 600 canvas
    // at ratio 1.5 becomes 1200 by 900 at 144 dpi. Adding 0.5 rounds to the nearest pixel, and a
    // collapsed canvas still counts as 1 by 1.
    void UpdateCanvasSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        HostScreen s;
        s.width = static_cast<int32_t>(cssW * ratio + 0.5);
        s.height = static_cast<int32_t>(cssH * ratio + 0.5);
        if (s.width < 1) s.width = 1;
        if (s.height < 1) s.height = 1;
        s.pixelRatio = static_cast<float>(ratio);
        s.dpi = 96.0f * s.pixelRatio;  // browsers define a CSS inch as 96 CSS pixels
        // Stored even when the pixel size is unchanged, because ToPixels needs the current height.
        m_CssHeight = cssH;
        // Setting a canvas's size clears it and reallocates its buffers, so this is done only on a
        // real change. PollEvents passes the change on later.
        if (s.width != m_Screen.width || s.height != m_Screen.height || s.pixelRatio != m_Screen.pixelRatio) {
            emscripten_set_canvas_element_size(kCanvas, s.width, s.height);
            m_Screen = s;
            m_SizeChanged = true;
        }
    }

    // Flips y, as CSS counts down from the top and the engine gets positions counted up from the
    // bottom. With a CSS height of 600 and ratio 2, the point (10, 20) becomes (20, 1160).
    glm::vec2 ToPixels(double cssX, double cssY) const {
        const double r = m_Screen.pixelRatio;
        return {static_cast<float>(cssX * r), static_cast<float>((m_CssHeight - cssY) * r)};
    }

    static void Tick(void* self) {
        auto* host = static_cast<WebHost*>(self);
        const bool ready = EM_ASM_INT({ return Module.gangrunStorageReady ? 1 : 0; });
        if (!ready) return;
        // Measured every frame, which also catches layout or zoom changes that come without a
        // resize event.
        host->UpdateCanvasSize();
        const double now = emscripten_get_now();
        // emscripten_get_now counts milliseconds, so a gap of 16 becomes 0.016 seconds.
        const float dt = static_cast<float>((now - host->m_Last) / 1000.0);
        host->m_Last = now;
        // A pending quit is tested first and skips the frame; a frame that returns false ends the
        // loop too.
        if (host->m_QuitRequested || !host->m_Frame(dt)) emscripten_cancel_main_loop();
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* host = static_cast<WebHost*>(self);
        const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Began
                                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Moved
                                   : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerPhase::Ended
                                                                        : PointerPhase::Cancelled;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event lists the other fingers on the screen as well. If one of two fingers
            // moves, only that one is queued.
            if (!t.isChanged) continue;
            // Touch identifiers start at 0 in most browsers; keep them clear of the mouse's pointer 0.
            host->m_Pointers.push_back(
                {static_cast<int64_t>(t.identifier) + 1, phase, host->ToPixels(t.targetX, t.targetY), false});
        }
        return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* host = static_cast<WebHost*>(self);
        // Only the main button counts. Moves are let through because their button field does not
        // tell which button is held.
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) host->m_MouseDown = true;
        // Drops hovering, and releases whose press did not begin on the canvas, so each queued
        // sequence starts with Began.
        if (!host->m_MouseDown) return EM_FALSE;
        const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Began
                                   : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Ended
                                                                      : PointerPhase::Moved;
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) host->m_MouseDown = false;
        host->m_Pointers.push_back({0, phase, host->ToPixels(e->targetX, e->targetY), true});
        return EM_TRUE;
    }

    static EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto* host = static_cast<WebHost*>(self);
        const int32_t key = TranslateKey(*e);
        if (!key) return EM_FALSE;
        host->m_Keys.push_back({key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0});
        return EM_FALSE;  // the page keeps its own shortcuts
    }

    // Hiding and unloading are told at once: the page may be frozen or gone before the next frame.
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto* host = static_cast<WebHost*>(self);
        // There is no listener until the first PollEvents, and a change before that is not passed
        // on.
        if (host->m_Listener) host->m_Listener->OnFocusChanged(!e->hidden);
        return EM_FALSE;
    }

    static const char* OnBeforeUnload(int, const void*, void* self) {
        auto* host = static_cast<WebHost*>(self);
        if (host->m_Listener) host->m_Listener->OnQuitRequested();
        return nullptr;  // no "leave this page?" prompt
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebHost*>(self)->UpdateCanvasSize();
        return EM_FALSE;
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_Context = 0;
    // The zero size makes the first measurement count as a change, so the canvas is sized and the
    // listener told.
    HostScreen m_Screen{0, 0, 96.0f, 1.0f};
    double m_CssHeight = 0.0;
    bool m_SizeChanged = false;
    bool m_MouseDown = false;
    bool m_QuitRequested = false;
    double m_Last = 0.0;
    std::function<bool(float)> m_Frame;
    BackendListener* m_Listener = nullptr;
    std::deque<PointerEvent> m_Pointers;
    std::deque<KeyEvent> m_Keys;
    int64_t m_PointersDelivered = 0;
};

// Not owned; it gives PublishWebFrame access to the pointer count, which is published as 0 while
// this is null.
WebHost* g_Host = nullptr;

}  // namespace

// The window options are ignored, as the page decides the canvas's size. A host that fails to open
// is destroyed here.
std::unique_ptr<PlatformBackend> CreateWebBackend(const WindowOptions&) {
    auto host = std::make_unique<WebHost>();
    if (!host->Open()) return nullptr;
    g_Host = host.get();
    return host;
}

void PublishWebFrame(int64_t frames, int64_t drawCalls) {
    const double touches = g_Host ? static_cast<double>(g_Host->PointersDelivered()) : 0.0;
    // The counts travel as doubles, the number type of JavaScript, and stay exact up to 2^53.
    // firstFrameAt is written only once.
    EM_ASM(
        {
            var status = window.gangrun || (window.gangrun = {});
            if (!status.firstFrameAt) status.firstFrameAt = performance.now();
            status.frames = $0;
            status.drawCalls = $1;
            status.pointerEvents = $2;
        },
        static_cast<double>(frames), static_cast<double>(drawCalls), touches);
    // The active scene's name, for pages and tests that wait for a certain scene; sent when it changes.
    static std::string published;
    World* world = World::Current();
    const Scene* scene = world ? world->Scenes().GetActiveScene() : nullptr;
    // Without a current world or an active scene the name is empty, so leaving the last scene is
    // published as well.
    const std::string name = scene ? scene->Name() : std::string();
    if (name != published) {
        published = name;
        EM_ASM({ (window.gangrun || (window.gangrun = {})).scene = UTF8ToString($0); }, published.c_str());
    }
}

}  // namespace Platform

#else

namespace Platform {

std::unique_ptr<PlatformBackend> CreateWebBackend(const WindowOptions&) {
    return nullptr;
}
void PublishWebFrame(int64_t, int64_t) {}

}  // namespace Platform

#endif
