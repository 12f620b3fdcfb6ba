#pragma once
// Moves the sound on by each frame's real time: voices advance (and end) with the frames, so a
// headless run at a fixed frame time sounds the same every time.

#include "platform/World.h"

namespace Platform {

class AudioSystem final : public FrameSystem {
public:
    void FrameEnded(World& world) override;
};

}  // namespace Platform
