#pragma once
// Shared by the tests of whole headless runs: whole-file reads and writes of what a run leaves in its
// data folder (a TestSupport::TempFolder). A missing file reads as empty text.

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace RunFolder {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::string text;
    Platform::FileSystem::ReadText(path.string(), text);
    return text;
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    Platform::FileSystem::WriteTextAtomic(path.string(), text);
}

}  // namespace RunFolder
