/*
 * Drives the world in a plain loop, passing the same step to each Frame call and counting the
 * frames.
 */
#include "platform/HeadlessHost.h"

#include "platform/World.h"

namespace Platform {

void HeadlessHost::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        m_World.Frame(m_FrameSeconds);
        ++m_FramesRun;
    }
}

// A condition that already holds still costs one frame; with maxFrames 0 it is not asked.
bool HeadlessHost::RunUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        m_World.Frame(m_FrameSeconds);
        ++m_FramesRun;
        if (condition()) return true;
    }
    return false;
}

}  // namespace Platform
