#pragma once
// Polls for SIGINT / SIGTERM at the input stage of every frame, so that a signal becomes the
// application's quit notice on the main thread, between frames' work. Added to the World by the
// executable.

#include "platform/World.h"
#include "platform/services/Services.h"

namespace Platform {

class QuitSignalPoller final : public FrameSystem {
public:
    void PollInput(World&) override { Services::GetApplication().PollQuitSignal(); }
};

}  // namespace Platform
