#pragma once
// The report a run writes at exit (--report FILE): one JSON object with the levels played in order
// ({index, scene, result, coins, members_max, members_end, gates, obstacles_broken, distance}), the
// saved level index, the saved coin balance and the frame count.

#include <string>
#include <vector>

#include "LevelTracker.h"

namespace Gangrun {

struct RunReport {
    std::vector<PlayedLevel> levels;
    int32_t levelIndex = 0;
    int64_t coins = 0;
    int64_t frames = 0;
};

std::string RunReportJson(const RunReport& report);

}  // namespace Gangrun
