#pragma once
// Runs a world without a window at a fixed frame time: the same inputs give the same frames.

#include <cstdint>
#include <functional>

namespace Platform {

class World;

class HeadlessHost {
public:
    explicit HeadlessHost(World& world, float frameSeconds = 1.0f / 60.0f)
        : m_World(world), m_FrameSeconds(frameSeconds) {}

    void RunFrames(int64_t count);
    // Runs until the condition holds (checked after each frame) or maxFrames have run.
    bool RunUntil(const std::function<bool()>& condition, int64_t maxFrames);
    int64_t FramesRun() const { return m_FramesRun; }
    float FrameSeconds() const { return m_FrameSeconds; }

private:
    World& m_World;
    float m_FrameSeconds;
    int64_t m_FramesRun = 0;
};

}  // namespace Platform
