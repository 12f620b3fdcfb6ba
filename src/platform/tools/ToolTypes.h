#pragma once

namespace Platform {

// The frame-rate counter and the debug console, nameable in content files.
void RegisterToolTypes();

}  // namespace Platform
