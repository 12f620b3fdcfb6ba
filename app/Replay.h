#pragma once
// Plays a recording back (--replay FILE): its touches go in through the input feed at the start of
// the input stage of their frame, as a host's would, and its actions are performed at the point of
// the frame where the stand-in player performed them. With the recording's seed and frame times the
// run then repeats the recorded one.

#include <cstdint>
#include <memory>

#include "Recording.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"

namespace Gangrun {

class ReplayInput final : public Platform::InputSource {
public:
    explicit ReplayInput(std::shared_ptr<const Recording> recording) : m_Recording(std::move(recording)) {}
    void Poll(Platform::InputFeed& feed, int64_t frame) override;

private:
    std::shared_ptr<const Recording> m_Recording;
    size_t m_Next = 0;
};

// Takes the stand-in player's place among the frame systems.
class ReplayActions final : public Platform::FrameSystem {
public:
    explicit ReplayActions(std::shared_ptr<const Recording> recording) : m_Recording(std::move(recording)) {}
    void PollInput(Platform::World& world) override;

    // Actions the game could not take when their frame came: the run has gone its own way.
    int64_t Refused() const { return m_Refused; }

private:
    std::shared_ptr<const Recording> m_Recording;
    size_t m_Next = 0;
    int64_t m_Refused = 0;
};

// The time step of each frame of the recording (frame 1 first).
class ReplayClock {
public:
    explicit ReplayClock(const Recording& recording);
    float FrameSeconds(int64_t frame) const;

private:
    float m_FrameTime;
    std::vector<std::pair<int64_t, float>> m_Overrides;  // by frame
};

// Adds the replay's input source and action player to a world (instead of the stand-in player), and
// for a recording of a run that drew its interface, a renderer without a device that lays it out.
void AttachReplay(Platform::World& world, const std::shared_ptr<const Recording>& recording);

}  // namespace Gangrun
