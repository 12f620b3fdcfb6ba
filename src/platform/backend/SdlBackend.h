#pragma once
// The desktop host: an SDL2 window with an OpenGL ES 3 context; mouse and touch become pointer events.

#include <memory>
#include <string>

#include "platform/backend/PlatformBackend.h"

namespace Platform {

// Opens the window, or returns null (after logging why) when there is no display or no ES 3 context.
std::unique_ptr<PlatformBackend> CreateSdlBackend(const WindowOptions& options);
// The folder for saved data (the storage service's default, created if needed), without a trailing slash.
std::string SdlPersistentDataPath();

}  // namespace Platform
