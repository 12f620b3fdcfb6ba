#pragma once
// Plays a recording back (--replay FILE): its touches go in through the input feed at the start of
// the input stage of their frame, as a host's would. With the recording's seed, start save and frame
// times the run then repeats the recorded one.

#include <cstdint>
#include <memory>

#include "Recording.h"
#include "platform/FrameClock.h"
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

// The time step of each frame of the recording (frame 1 first), whatever the host measured.
class ReplayClock final : public Platform::FrameClock {
public:
    explicit ReplayClock(const Recording& recording);
    float FrameSeconds(int64_t frame, float hostSeconds) const override;

private:
    float m_FrameTime;
    std::vector<std::pair<int64_t, float>> m_Overrides;  // by frame
};

// Adds the replay's input source to a world (instead of the stand-in player), and for a recording of a run
// that drew its interface, a renderer without a device that lays it out.
void AttachReplay(Platform::World& world, const std::shared_ptr<const Recording>& recording);

}  // namespace Gangrun
