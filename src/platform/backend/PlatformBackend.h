#pragma once
// Everything a host must supply for the engine to run on it. There are three hosts: a desktop window
// (SDL2), a browser page (emscripten) and a headless run (no window; an offscreen GL context only when a
// screenshot is asked for). Nothing above this header knows which one it runs on.
//
// A host supplies:
//   - a window or canvas with an OpenGL ES 3.0 / WebGL2 context current on the main thread
//     (or none at all: HasGraphics() false), and Present() to show a finished frame;
//   - frame pacing: RunLoop calls the frame callback once per display refresh with the real time step;
//   - input: pointer (touch and mouse) and key events, and window focus/visibility;
//   - the screen: drawable size in pixels, dots per inch and the device pixel ratio;
//   - the persistent data folder, and a hook to call after every save (the browser syncs it to IndexedDB);
//   - whether its loop returns, and what else it can do (watch the content folder, write images);
//   - audio output (which OpenAL device to open);
//   - haptics (a vibration of some milliseconds);
//   - quit and low-memory notifications.
// A host that cannot do something says so here and answers with a neutral value (or logs and does
// nothing) instead of the caller asking which host it runs on.
// Events are delivered by PollEvents to a BackendListener, on the main thread, in the order they came.
//
// Coordinates of pointer events are drawable pixels with the origin at the BOTTOM-LEFT corner of the
// window and y pointing up, the same space as camera viewports and canvases.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace Platform {

struct HostScreen {
    int32_t width = 0;        // drawable pixels
    int32_t height = 0;       // drawable pixels
    float dpi = 160.0f;       // dots per inch as the device reports it
    float pixelRatio = 1.0f;  // drawable pixels per layout (CSS / window) pixel
};

enum class PointerPhase : int32_t { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct PointerEvent {
    int64_t pointerId = 0;  // stable for one finger from Began to Ended; the mouse is pointer 0
    PointerPhase phase = PointerPhase::Began;
    glm::vec2 position{0.0f};  // drawable pixels, bottom-left origin
    bool fromMouse = false;
};

struct KeyEvent {
    int32_t key = 0;  // printable keys as their lower-case ASCII code; see KeyCodes below for the rest
    bool down = true;
    bool repeat = false;
};

// Non-printable keys (values outside ASCII).
namespace KeyCodes {
constexpr int32_t Escape = 27;
constexpr int32_t Enter = 13;
constexpr int32_t Space = 32;
constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Left = 0x1001;
constexpr int32_t Right = 0x1002;
constexpr int32_t Up = 0x1003;
constexpr int32_t Down = 0x1004;
constexpr int32_t F1 = 0x1101;  // F1..F12 follow on
}  // namespace KeyCodes

// What the engine side hears from a host.
class BackendListener {
public:
    virtual ~BackendListener() = default;
    virtual void OnPointer(const PointerEvent&) {}
    virtual void OnKey(const KeyEvent&) {}
    virtual void OnScreenChanged(const HostScreen&) {}
    // The page was hidden / the window minimised (false), or shown again (true).
    virtual void OnFocusChanged(bool /*visible*/) {}
    // The user or the system asks the application to end; the listener saves and lets it go.
    virtual void OnQuitRequested() {}
    virtual void OnLowMemory() {}
};

struct WindowOptions {
    std::string title = "gangrun";
    int32_t width = 540;  // layout pixels: a portrait phone
    int32_t height = 960;
    bool resizable = true;
};

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    virtual const char* Name() const = 0;

    // --- Window and GL context -------------------------------------------------------------------
    // True when an ES 3.0 / WebGL2 context is current and Present shows what was drawn.
    virtual bool HasGraphics() const = 0;
    // Shows the finished frame (swaps buffers); nothing on hosts without a window.
    virtual void Present() = 0;
    virtual HostScreen Screen() const = 0;

    // --- Frame pacing ----------------------------------------------------------------------------
    // Calls frame(realDeltaSeconds) once per display refresh until it returns false or a quit is
    // requested. Where LoopReturns() is false (the browser drives the frames) RunLoop hands the
    // callback over and unwinds its caller's stack without coming back: what the callback uses must
    // live on the heap and outlive the call.
    virtual void RunLoop(const std::function<bool(float)>& frame) = 0;
    virtual bool LoopReturns() const { return true; }

    // --- Input and notifications -----------------------------------------------------------------
    virtual void PollEvents(BackendListener& listener) = 0;

    // --- Storage ---------------------------------------------------------------------------------
    // The folder where the game's saves go, surviving restarts (created if needed); ends without a
    // slash. The one answer to where saves go: a run without --data keeps its files here.
    virtual std::string PersistentDataPath() = 0;
    // Call after every write into the persistent folder (the browser copies it to IndexedDB).
    virtual void PersistentDataChanged() {}
    // False where the folder's saved files are only read back once frames run (the browser's copy
    // in IndexedDB), replacing what was written into it before the first frame.
    virtual bool DataReadyBeforeFrames() const { return true; }

    // --- Audio output ----------------------------------------------------------------------------
    // Name of the OpenAL device to open ("" for the default device). Hosts without sound output
    // choose OpenAL Soft's null driver here.
    virtual std::string AudioDeviceName() const { return {}; }
    // The engine paused (muted) or resumed its sound output; the browser's page resumes a
    // suspended audio context on a touch only when the game has not paused it.
    virtual void AudioPaused(bool /*paused*/) {}

    // --- Haptics ---------------------------------------------------------------------------------
    // Vibrates for that long; 0 stops a running vibration.
    virtual void Vibrate(int32_t milliseconds) = 0;

    // --- Application -----------------------------------------------------------------------------
    // Ends RunLoop after the current frame.
    virtual void RequestQuit() = 0;
};

// --- The build's host, before any backend is open ---------------------------------------------------
// What this build's hosts can do, known when the build is made, so that a build leaves out what its
// hosts could never use. kBuildLoopsReturn: every host comes back from RunLoop (the browser's does
// not, and a recording is only written when the run is over). kBuildWritesImages: WritePng can write
// files (the browser has no disk for screenshots).
#if defined(__EMSCRIPTEN__)
inline constexpr bool kBuildLoopsReturn = false;
inline constexpr bool kBuildWritesImages = false;
#else
inline constexpr bool kBuildLoopsReturn = true;
inline constexpr bool kBuildWritesImages = true;
#endif
// The persistent folder of this build's hosts (what their PersistentDataPath() says): natively
// $XDG_DATA_HOME/gangrun or ~/.local/share/gangrun (see ResolveDataFolder), on the web the folder the
// page keeps in IndexedDB.
std::string BuildDataFolder();
// The folder of the running executable, where an installed game keeps its content beside it; empty
// on a host without one (the web build's content is a package mounted where the build says).
std::string ExecutableFolder(const char* argv0);
// A frame system that watches the world's content folder and reads changed files again (see
// ContentWatcher), calling onReloaded after each batch; null (logged) on a host whose content cannot
// change while it runs (the browser's is a package unpacked in memory).
class FrameSystem;
std::unique_ptr<FrameSystem> WatchContentFolder(std::function<void()> onReloaded);
// Readies the sound library to open the device AudioDeviceName() named: "null" picks OpenAL Soft's
// silent driver. Nothing where the host's sound library has no drivers to choose from (the browser's).
void ChooseAudioDriver(const std::string& deviceName);
// Writes an image as a PNG file; false (logged) when it cannot be written or this host writes none.
struct PixelImage;
bool WritePng(const PixelImage& image, const std::string& path);

}  // namespace Platform
