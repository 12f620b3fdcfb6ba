/*
 * Builds an ordered list of folders and returns the first that has a Scenes folder directly inside
 * it, so the push order is the order of preference.
 */
#include "ContentLocation.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Gangrun {

std::vector<std::string> ContentCandidates(const std::string& explicitDir, const std::string& executableDir,
                                           const std::string& sourceContentDir) {
    // An explicit folder is the only candidate: silently playing other content would hide a typo.
    if (!explicitDir.empty()) return {explicitDir};
    std::vector<std::string> candidates;
    if (!executableDir.empty()) candidates.push_back(Platform::FileSystem::Join(executableDir, "content"));
    if (!sourceContentDir.empty()) candidates.push_back(sourceContentDir);
    return candidates;
}

bool LooksLikeContentRoot(const std::string& folder) {
    return Platform::FileSystem::IsDirectory(Platform::FileSystem::Join(folder, "Scenes"));
}

std::string FindContentRoot(const std::string& explicitDir, const std::string& executableDir,
                            const std::string& sourceContentDir) {
    // An explicit folder that fails the test gives one warning and an empty result, even if the
    // folder beside the executable would pass. With no candidates the loop body is skipped and
    // nothing is logged.
    for (const std::string& candidate : ContentCandidates(explicitDir, executableDir, sourceContentDir)) {
        if (LooksLikeContentRoot(candidate)) return candidate;
        Platform::Log::Warning("No content in " + candidate + " (it has no Scenes folder)");
    }
    return {};
}

}  // namespace Gangrun
