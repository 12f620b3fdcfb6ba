#pragma once
// Follows the level loop through its bus events and keeps what the run report lists: each level that
// ended, in play order, with its result, the coins collected in it and what happened in play (the
// gang's size, gates passed, obstacles broken, the endgame distance). A level has ended when the loop
// has moved past it: after the next-level state for a completed level, after the fail state for a
// failed one. While a level is played the tracker also looks at the gang once a frame, through the
// frame system that Attach adds to the world.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameplayProbe.h"
#include "flow/EventListener.h"
#include "platform/World.h"

namespace Gangrun {

struct PlayedLevel {
    int32_t index = 0;       // the saved level index it was played at
    std::string scene;       // its scene
    std::string result;      // "completed" or "failed"
    int32_t coins = 0;       // in-level coins when it ended (credited only when completed)
    int32_t membersMax = 0;  // the most members the gang had during play
    int32_t membersEnd = 0;  // members left when play stopped
    int32_t gates = 0;       // gates the gang passed
    int32_t obstaclesBroken = 0;
    float distance = 0.0f;     // how far the gang got into the endgame run-out (0 if it never got there)
    float playSeconds = 0.0f;  // game time from the start of play to its stop
};

class LevelTracker {
public:
    LevelTracker() = default;
    ~LevelTracker();
    LevelTracker(const LevelTracker&) = delete;
    LevelTracker& operator=(const LevelTracker&) = delete;

    // Starts listening on the bus of the loaded main scene and looking at each played frame of the
    // world; false when there is no bus.
    bool Attach(Platform::World& world);
    void Detach();

    const std::vector<PlayedLevel>& Levels() const { return m_Levels; }
    int64_t EndedCount() const { return static_cast<int64_t>(m_Levels.size()); }

    // Once a frame, at its end: follows the gang while a level is played.
    void Sample();

private:
    void OnPlayStart();
    void OnPlayEnd();
    void OnResult(const char* result, const Corvane::Managers::EventParams& params);
    void OnEnded();

    struct Subscription {
        std::string event;
        Corvane::Managers::EventListener listener;
    };
    std::vector<Subscription> m_Subscriptions;
    // The world's frame system reaches the tracker through this cell, which Detach empties: on the web
    // the world goes on running after the tracker is gone.
    std::shared_ptr<LevelTracker*> m_Self;
    GameplayProbe m_Probe;
    bool m_Playing = false;
    float m_PlayStartTime = 0.0f;
    PlayedLevel m_Play;  // what the level being played (or just stopped) has done so far
    PlayedLevel m_Pending;
    bool m_HasPending = false;
    std::vector<PlayedLevel> m_Levels;
};

}  // namespace Gangrun
