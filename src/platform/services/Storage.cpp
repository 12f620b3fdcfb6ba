/*
 * Implements file storage on the local disk and picks the desktop data folder. Reads go straight
 * to the file system, while each successful write, rename or removal ends in Changed, which runs
 * the optional callback. Failed operations return false before reaching it.
 */
#include "platform/services/Storage.h"

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

// "data//" becomes "data", while a lone "/" stays because the loop stops at one character.
FileStorage::FileStorage(std::string dataFolder) : m_DataFolder(std::move(dataFolder)) {
    // Paths are built as folder + "/" + name, so a trailing separator would double up.
    while (m_DataFolder.size() > 1 && (m_DataFolder.back() == '/' || m_DataFolder.back() == '\\'))
        m_DataFolder.pop_back();
}

bool FileStorage::Exists(const std::string& path) const {
    return FileSystem::Exists(path);
}

bool FileStorage::IsRegularFile(const std::string& path) const {
    return FileSystem::IsRegularFile(path);
}

bool FileStorage::ReadText(const std::string& path, std::string& out) const {
    // Some systems let a folder be opened like a file, so it is turned away before the read.
    if (FileSystem::IsDirectory(path)) return false;
    return FileSystem::ReadText(path, out);
}

bool FileStorage::WriteText(const std::string& path, const std::string& text) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent and needs no folder.
    if (!folder.empty() && !FileSystem::IsDirectory(folder) && !FileSystem::CreateDirectories(folder)) {
        Log::Error("Storage: cannot create the folder " + folder);
        return false;
    }
    if (!FileSystem::WriteTextAtomic(path, text)) return false;
    Changed();
    return true;
}

bool FileStorage::Rename(const std::string& from, const std::string& to) {
    if (!FileSystem::Rename(from, to)) return false;
    Changed();
    return true;
}

bool FileStorage::Remove(const std::string& path) {
    if (!FileSystem::Remove(path)) return false;
    Changed();
    return true;
}

void FileStorage::Changed() const {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (m_AfterChange) m_AfterChange();
}

std::string ResolveDataFolder(const char* xdgDataHome, const char* home) {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return FileSystem::Join(xdgDataHome, "gangrun");
    // An empty HOME counts as unset; otherwise the result would not lie under a home folder.
    if (home && home[0] != '\0') return FileSystem::Join(FileSystem::Join(home, ".local/share"), "gangrun");
    return "gangrun-data";
}

}  // namespace Platform
