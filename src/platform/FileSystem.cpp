/*
 * Reads, writes, moves and lists files over C stdio and std::filesystem. The calls that touch the
 * disk through std::filesystem pass a std::error_code, since the overloads without one throw on an
 * OS error. Text is read and written in binary mode, so line ends stay as they are. A text write
 * goes to the name from TemporaryOf first and reaches its target only through a final rename. No
 * state is kept between calls.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform::FileSystem {

namespace fs = std::filesystem;

bool ReadText(const std::string& path, std::string& out) {
    // Opening a FIFO or a device would wait for a writer or read for ever.
    if (!IsRegularFile(path)) return false;
    // Whole blocks at a time: a stream copy goes through the buffer a character at a time, which the
    // web build felt at startup (its content is read before the first frame).
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char block[16384];
    size_t count = 0;
    // fread returns 0 both at the end of the file and on a read error, so ferror has to tell the
    // two apart before the file is closed.
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, count);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok) return false;
    // Assigned only after a complete read: on any failure the caller's text is unchanged.
    out = std::move(text);
    return true;
}

std::string TemporaryOf(const std::string& path) {
    return path + ".tmp";
}

bool Remove(const std::string& path) {
    std::error_code error;
    // fs::remove would also delete an empty folder, so folders are turned away first.
    if (fs::is_directory(path, error)) return false;
    return fs::remove(path, error) && !error;
}

bool WriteTextAtomic(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryOf(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call stands before "&& ok" here and below so that it runs even after an earlier failure;
    // the file is closed on every path.
    ok = std::fflush(file) == 0 && ok;
#if !defined(_WIN32)
    // fflush only hands the bytes to the system; fsync waits for them to be stored. It must come
    // before the rename, or a power cut could leave the new name on unwritten data.
    ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool CreateDirectories(const std::string& path) {
    std::error_code error;
    // The return value is false when the folder is already there, so success is judged by whether
    // a folder exists afterwards.
    fs::create_directories(path, error);
    return IsDirectory(path);
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension, bool recursive) {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    auto consider = [&](const fs::directory_entry& entry) {
        // The extension includes its dot, is compared exactly and starts at the last dot:
        // "a.b.json" has ".json".
        if (entry.is_regular_file(error) && entry.path().extension().string() == extension)
            files.push_back(entry.path().string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            consider(*it);
    } else {
        // An error while walking ends the loop and keeps the files found so far.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            consider(*it);
    }
    // Directory order is unspecified; sorting gives the same list on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Stem(const std::string& path) {
    return fs::path(path).stem().string();
}

std::string Join(const std::string& a, const std::string& b) {
    // The / operator adds a separator where needed; an absolute b replaces a.
    return (fs::path(a) / b).string();
}

}  // namespace Platform::FileSystem
