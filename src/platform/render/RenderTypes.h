#pragma once

namespace Platform {

// The rendering and interface component types that content files can name.
void RegisterRenderTypes();

}  // namespace Platform
