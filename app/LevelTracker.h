#pragma once
// Follows the level loop through its bus events and keeps what the run report lists: each level that
// ended, in play order, with its result and the coins collected in it. A level has ended when the loop
// has moved past it: after the next-level state for a completed level, after the fail state for a
// failed one.

#include <cstdint>
#include <string>
#include <vector>

#include "flow/EventListener.h"

namespace Gangrun {

struct PlayedLevel {
    int32_t index = 0;   // the saved level index it was played at
    std::string scene;   // its scene
    std::string result;  // "completed" or "failed"
    int32_t coins = 0;   // in-level coins when it ended (credited only when completed)
};

class LevelTracker {
public:
    LevelTracker() = default;
    ~LevelTracker();
    LevelTracker(const LevelTracker&) = delete;
    LevelTracker& operator=(const LevelTracker&) = delete;

    // Starts listening on the bus of the loaded main scene; false when there is none.
    bool Attach();
    void Detach();

    const std::vector<PlayedLevel>& Levels() const { return m_Levels; }
    int64_t EndedCount() const { return static_cast<int64_t>(m_Levels.size()); }

private:
    void OnResult(const char* result, const Corvane::Managers::EventParams& params);
    void OnEnded();

    struct Subscription {
        std::string event;
        Corvane::Managers::EventListener listener;
    };
    std::vector<Subscription> m_Subscriptions;
    PlayedLevel m_Pending;
    bool m_HasPending = false;
    std::vector<PlayedLevel> m_Levels;
};

}  // namespace Gangrun
