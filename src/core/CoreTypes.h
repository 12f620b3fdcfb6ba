#pragma once

namespace Corvane::Core {
// Content types of the core library.
void RegisterCoreTypes();
}  // namespace Corvane::Core
