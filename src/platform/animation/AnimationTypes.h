#pragma once

namespace Platform {
// Registers the animator for content.
void RegisterAnimationTypes();
}  // namespace Platform
