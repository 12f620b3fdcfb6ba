/*
 * Turns the results of a run into one line of JSON, with the played levels as an array of objects
 * followed by the run's totals. The ordered JSON type keeps the keys in the order they are added
 * here.
 */
#include "RunReport.h"

#include "platform/Json.h"

namespace Gangrun {

std::string RunReportJson(const RunReport& report) {
    // Made an array up front, so a run without levels gives [] and not null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const PlayedLevel& level : report.levels)
        levels.push_back({{"index", level.index},
                          {"scene", level.scene},
                          {"result", level.result},
                          {"coins", level.coins},
                          {"members_max", level.membersMax},
                          {"members_end", level.membersEnd},
                          {"gates", level.gates},
                          {"obstacles_broken", level.obstaclesBroken},
                          {"distance", level.distance},
                          {"play_seconds", level.playSeconds}});
    nlohmann::ordered_json json;
    json["levels"] = std::move(levels);
    json["level_index"] = report.levelIndex;
    json["coins"] = report.coins;
    json["frames"] = report.frames;
    // Without an indent argument dump puts everything on one line; it throws if a string is not
    // valid UTF-8.
    return json.dump();
}

}  // namespace Gangrun
