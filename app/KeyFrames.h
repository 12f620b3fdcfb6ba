#pragma once
// Keeps the key moments of each level of a screenshot run as PNG files, for a contact sheet: the
// tap-to-play screen, the first gate pair, the first obstacle ahead, the run-out and the completed or
// failed screen. Files are "<folder>/level<NN>-<k>-<moment>-f<frame>.png" (k orders them in the level).

#include <cstdint>
#include <string>

#include "platform/render/Framebuffer.h"

namespace Platform {
class World;
}  // namespace Platform

namespace Gangrun {

class KeyFrames {
public:
    explicit KeyFrames(std::string folder) : m_Folder(std::move(folder)) {}

    // Looks at the frame just finished and writes it when it is a key moment of its level.
    void AfterFrame(Platform::World& world, const Platform::Framebuffer& frame);
    int32_t Written() const { return m_Written; }

private:
    enum Moment : int32_t { TapToPlay, Gates, Obstacle, Runout, Ending, kMoments };

    void Keep(Platform::World& world, const Platform::Framebuffer& frame, Moment moment, const char* name);
    void Write(const Platform::PixelImage& image, Moment moment, const char* name, int64_t frameNumber);

    std::string m_Folder;
    int64_t m_Level = -1;
    int32_t m_StateFrames = 0;  // frames the game has been in its current state
    int32_t m_State = -1;
    int32_t m_EndGameFrames = 0;     // frames since the gang entered the run-out
    Platform::PixelImage m_Pending;  // the latest tap-to-play frame, until the tap
    int64_t m_PendingFrame = -1;
    bool m_Kept[kMoments] = {};
    int32_t m_Written = 0;
};

}  // namespace Gangrun
