#pragma once

namespace Platform {
// Registers the virtual cameras and the camera brain for content.
void RegisterCameraTypes();
}  // namespace Platform
