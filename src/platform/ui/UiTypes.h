#pragma once

namespace Platform {

// The interface component types that content files can name.
void RegisterUiTypes();

}  // namespace Platform
