#pragma once
// The browser host (emscripten): the page's #canvas with a WebGL2 context, html5 touch, mouse, key and
// visibility callbacks, a persistent folder on IndexedDB (IDBFS) synced after every save, and
// navigator.vibrate for haptics. The browser drives the frames (requestAnimationFrame).

#include <cstdint>
#include <memory>

#include "platform/backend/PlatformBackend.h"

namespace Platform {

// Where the page mounts its persistent folder on IndexedDB.
inline constexpr const char* kWebDataFolder = "/persistent";

// The page's canvas, or null (logged) when WebGL2 is unavailable. Not available natively.
std::unique_ptr<PlatformBackend> CreateWebBackend(const WindowOptions& options);

// Publishes a frame's figures to the page (window.gangrun), for the page's own tests. Natively nothing.
void PublishWebFrame(int64_t frames, int64_t drawCalls);

}  // namespace Platform
