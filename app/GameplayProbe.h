#pragma once
// What the run report reads from the gameplay of the level being played. Each reading looks the
// gameplay objects up in the running world and reads 0 when there are none (the main scene alone, a
// level without a gang, gates or obstacles, a level already unloaded).
//
// Gates and obstacles are counted from their own state rather than from events: what play start
// sees (Begin) is compared with what play end sees (End), so the count holds whatever raised it.

#include <cstdint>
#include <vector>

#include "platform/Object.h"

class GangSettings;
class ObstacleSettings;
namespace Corvane::RunnerGenerator {
class Gate;
}

namespace Gangrun {

class GameplayProbe {
public:
    // Play starts: forgets the last level and notes the level's gates and the obstacles still standing.
    void Begin();

    // The gang's live members. The gang is looked up once and kept while it lives.
    int32_t GangMembers();
    // Gate groups the gang went through (a pair of gates side by side counts once).
    int32_t GatesPassed() const;
    // Obstacles standing when play started whose hit points are gone now.
    int32_t ObstaclesBroken() const;
    // How far the gang got into the endgame run-out, measured as the run-out measures its best: from
    // where the run-out begins, in three dimensions; 0 when the gang did not get past its start.
    float EndgameDistance();

private:
    Platform::Ref<GangSettings> m_Gang;
    std::vector<Platform::Ref<ObstacleSettings>> m_Standing;
    std::vector<Platform::Ref<Corvane::RunnerGenerator::Gate>> m_Gates;
};

}  // namespace Gangrun
