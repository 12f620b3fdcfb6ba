#pragma once

namespace Platform {
// Registers the types of the engine's packages: feedback player and effects, virtual cameras,
// layout, splines, animator and object pools.
void RegisterPackageTypes();
}  // namespace Platform
