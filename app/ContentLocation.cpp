#include "ContentLocation.h"

#include <filesystem>
#include <system_error>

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
    for (const std::string& candidate : ContentCandidates(explicitDir, executableDir, sourceContentDir)) {
        if (LooksLikeContentRoot(candidate)) return candidate;
        Platform::Log::Warning("No content in " + candidate + " (it has no Scenes folder)");
    }
    return {};
}

std::string ExecutableDir(const char* argv0) {
#ifdef __EMSCRIPTEN__
    // The web build has no executable on a disk: its content is the package mounted at /content.
    (void)argv0;
    return {};
#endif
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr) self = std::filesystem::absolute(argv0, error);
    if (error) return {};
    return self.parent_path().string();
}

}  // namespace Gangrun
