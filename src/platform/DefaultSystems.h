#pragma once

namespace Platform {

class World;

// The systems every world runs: input first, then physics. Backends (renderer, windowed input) add
// their own after these.
void AddDefaultSystems(World& world);

}  // namespace Platform
