#pragma once
// The time step of each frame of a run. A host measures the time between its frames; the clock says
// what the world steps by: a fixed step (headless runs: the same inputs give the same frames), the
// host's measured time (a window), or what a recording says (a replay).

#include <cstdint>

namespace Platform {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The step of the world's frame `frame` (the first frame is 1), given the host's measured one.
    virtual float FrameSeconds(int64_t frame, float hostSeconds) const = 0;
};

class FixedClock final : public FrameClock {
public:
    explicit FixedClock(float stepSeconds) : m_Step(stepSeconds) {}
    float FrameSeconds(int64_t, float) const override { return m_Step; }

private:
    float m_Step;
};

class HostClock final : public FrameClock {
public:
    float FrameSeconds(int64_t, float hostSeconds) const override { return hostSeconds; }
};

}  // namespace Platform
