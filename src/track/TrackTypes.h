#pragma once

namespace Corvane::Track {

// Makes the track objects (gates, collectibles, endgame, platforms) nameable in content files.
void RegisterTrackTypes();

}  // namespace Corvane::Track
