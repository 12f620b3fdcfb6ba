#pragma once
// Whole-file text access. Failures are reported through the return value, never by throwing.

#include <string>
#include <vector>

namespace Platform::FileSystem {

// Reads only regular files (a FIFO, device or folder is refused at once).
bool ReadText(const std::string& path, std::string& out);
// Writes to a temporary file in the same folder, flushes it and renames it over the target, so a
// crash mid-write leaves the previous file intact.
bool WriteTextAtomic(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// A regular file, or a link to one.
bool IsRegularFile(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
// Deletes one file (not a folder); false when there was none.
bool Remove(const std::string& path);
// The temporary file WriteTextAtomic writes beside `path` before it takes its place.
std::string TemporaryOf(const std::string& path);
// Files under folder whose names end with extension (".json"), sorted by path, optionally recursive.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension, bool recursive);
std::string Stem(const std::string& path);
std::string Join(const std::string& a, const std::string& b);

}  // namespace Platform::FileSystem
