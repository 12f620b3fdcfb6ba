#pragma once

namespace Platform {
// Registers the pool container and the simple pooler for content.
void RegisterPoolTypes();
}  // namespace Platform
