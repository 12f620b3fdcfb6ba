#pragma once
// Shared by the tests of whole headless runs: a fresh folder per test for the run's save, report and
// recordings, and whole-file reads and writes of what the run left there.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace RunFolder {

namespace fs = std::filesystem;

// An empty folder named after the process and the running test, so parallel tests never share one.
inline fs::path Fresh(const std::string& prefix) {
    const fs::path folder =
        fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

}  // namespace RunFolder
