#pragma once
// Where gangrun's content folder is. Tried in order: the folder given on the command line, content/
// beside the executable (installed games and build folders, which link it there), then the source
// tree's content/ that the build was made from. A folder counts only if it holds Scenes/.

#include <string>
#include <vector>

namespace Gangrun {

// The folders that are tried, in order (empty entries are skipped).
std::vector<std::string> ContentCandidates(const std::string& explicitDir, const std::string& executableDir,
                                           const std::string& sourceContentDir);

// The first usable candidate, or empty (after logging each folder tried) when none is.
std::string FindContentRoot(const std::string& explicitDir, const std::string& executableDir,
                            const std::string& sourceContentDir);

bool LooksLikeContentRoot(const std::string& folder);

}  // namespace Gangrun
