#pragma once

namespace Platform {

// Colliders, bodies and particle systems, for content files.
void RegisterPhysicsTypes();

}  // namespace Platform
