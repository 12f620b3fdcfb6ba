#pragma once
// --start-level: the run starts at a given level index, as if the save had reached it. The index is
// written into the save file before anything reads it (so a recording's start save holds it too);
// the rest of the save stays as it is.

#include <cstdint>
#include <string>

namespace Gangrun {

// Writes the index into the save at savePath (a new save when there is none). A save that is not a
// JSON object is left alone with a warning: the game keeps such a file aside when it loads.
void WriteStartLevel(const std::string& savePath, int64_t levelIndex);

}  // namespace Gangrun
