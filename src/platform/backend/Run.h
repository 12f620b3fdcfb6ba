#pragma once
// Running a world on a host. The application opens the host, sets the world up (content, first
// scene) and hands both to Run, which adds the host's systems to the world and steps it frame by
// frame in the one run loop: the host paces the frames, a clock gives their time steps.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/PlatformBackend.h"

namespace Platform {

class FrameClock;
class Framebuffer;
class World;

constexpr int kRunOk = 0;
constexpr int kRunFailed = 1;

enum class HostKind : uint8_t {
    Bare,       // no window and no host systems: the world alone steps (headless game runs, replays)
    Headless,   // the headless host feeding input and services, a renderer without a device
    Offscreen,  // the headless host with an offscreen GL device; the last frame is written to a PNG
    Window,     // a desktop window or the page's canvas
};

struct RunOptions {
    HostKind host = HostKind::Window;
    WindowOptions window;               // a portrait phone-sized, resizable window by default; Offscreen:
                                        // the image size in pixels
    std::optional<int64_t> frames;      // stop after this many frames (none: until the window closes)
    const FrameClock* clock = nullptr;  // null: the host's own time step; must outlive the run
    std::string screenshotPath;         // Offscreen: the PNG file the last frame is written to
    // Sees every finished frame (with the offscreen image, else null) and ends the run by returning
    // true.
    std::function<bool(const Framebuffer*)> afterFrame;
};

// Opens the host the options ask for. A window without a display says so and becomes the headless
// host (running 600 frames when no limit is given); an Offscreen host without an offscreen GL device
// or with an empty size is null (logged).
std::unique_ptr<PlatformBackend> OpenHost(RunOptions& options);

struct RunResult {
    int status = kRunOk;
    int64_t frames = 0;  // frames run
};

// The one run loop: steps the world once per host frame at the clock's step until the frame limit,
// the application's quit or afterFrame ends it, then closes the host. Where the host's loop does not
// return (the browser drives the frames) neither does this call: the run's state, the host with it,
// lives as long as the page.
RunResult Run(World& world, std::unique_ptr<PlatformBackend> host, const RunOptions& options);

// Desktop: opens a window and runs until it is closed (or `frames` have run), headless without a
// display. Web: takes the page's canvas; the browser drives the frames and this call does not return.
int RunWindowed(World& world, const RunOptions& options);

// Renders offscreen at width x height pixels for `frames` frames (at least one) and writes the last
// one to a PNG file. kRunFailed (logged) when there is no offscreen GL device or the file cannot be
// written.
int RunHeadlessScreenshot(World& world, int64_t frames, const std::string& pngPath, int32_t width,
                          int32_t height);

}  // namespace Platform
