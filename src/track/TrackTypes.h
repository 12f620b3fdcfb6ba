#pragma once

namespace Corvane {

// Makes :Track:the track objects (gates, collectibles, endgame, platforms) nameable in content files.
void RegisterTrackTypes();

}  // namespace Corvane
