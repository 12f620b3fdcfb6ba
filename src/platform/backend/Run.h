#pragma once
// Running a world on a host. The application sets the world up (content, first scene) and hands it
// to one of these; each adds the input and render systems to the world and steps it frame by frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/PlatformBackend.h"

namespace Platform {

class Framebuffer;

class World;

constexpr int kRunOk = 0;
constexpr int kRunFailed = 1;

struct RunOptions {
    WindowOptions window;           // a portrait phone-sized, resizable window by default
    std::optional<int64_t> frames;  // stop after this many frames (none: until the window closes)
};

// The persistent data folder a run on this platform uses: the storage service's default folder, which
// on the web is the folder the page's host keeps in IndexedDB.
std::string DefaultPersistentDataPath();

// Desktop: opens a window and runs until it is closed (or `frames` have run). With no display it says
// so and runs headless instead (then `frames` defaults to 600). Web: takes the page's canvas; the
// browser drives the frames and this call does not return to its caller's code.
int RunWindowed(World& world, const RunOptions& options);

// Runs `frames` frames at a fixed 1/60 s with no window and no GPU (draw lists are still built).
int RunHeadless(World& world, int64_t frames);

// Renders offscreen at width x height pixels for `frames` frames and writes the last one to a PNG
// file. kRunFailed (logged) when there is no offscreen GL device or the file cannot be written.
// `afterFrame`, when given, sees every finished frame (to keep some of them) and may end the run early
// by returning true; the last frame drawn is the one written.
int RunHeadlessScreenshot(World& world, int64_t frames, const std::string& pngPath, int32_t width,
                          int32_t height, const std::function<bool(const Framebuffer&)>& afterFrame = {});

}  // namespace Platform
