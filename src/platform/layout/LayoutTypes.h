#pragma once

namespace Platform {
// Registers the 3D layout group for content.
void RegisterLayoutTypes();
}  // namespace Platform
