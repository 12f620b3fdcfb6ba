#pragma once
// The desktop host: an SDL2 window with an OpenGL ES 3 context; mouse and touch become pointer events.

#include <memory>
#include <string>

#include "platform/backend/PlatformBackend.h"

namespace Platform {

// Opens the window, or returns null (after logging why) when there is no display or no ES 3 context;
// always null in a build without SDL2.
std::unique_ptr<PlatformBackend> CreateSdlBackend(const WindowOptions& options);

}  // namespace Platform
