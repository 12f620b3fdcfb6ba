#pragma once
// --start-level: the run starts at a given level index, as if the save had reached it. The index is
// written into the save file before anything reads it (so a recording's start save holds it too);
// the rest of the save stays as it is.

#include <cstdint>
#include <string>

#include "platform/World.h"

namespace Gangrun {

// Writes the index into the save at savePath (a new save when there is none). A save that is not a
// JSON object is left alone with a warning: the game keeps such a file aside when it loads.
void WriteStartLevel(const std::string& savePath, int64_t levelIndex);

// The same at the input stage of the world's first frame, before the game loads its save: in the
// browser the save folder is only read back from IndexedDB once frames run, which replaces what was
// written before.
void WriteStartLevelAtFirstFrame(Platform::World& world, const std::string& savePath, int64_t levelIndex);

}  // namespace Gangrun
