#pragma once
// Whole headless runs of the game for the benchmarks that time them: each starts on an emptied data
// folder, so every run is a first start and plays the same.

#include <cstdint>
#include <filesystem>

#include "Options.h"

inline Gangrun::Options FreshHeadlessRun(const std::filesystem::path& dataDir, int64_t frames) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Gangrun::Options options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = dataDir.string();
    return options;
}
