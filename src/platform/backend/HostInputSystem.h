#pragma once
// Pulls the host's events at the input stage of every frame and hands them on through HostEvents.

#include <cstdint>

#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"

namespace Platform {

class HostInputSystem final : public FrameSystem, private BackendListener {
public:
    explicit HostInputSystem(PlatformBackend& backend) : m_Backend(backend) {}

    void PollInput(World& world) override;
    // Takes the host's events now, once per frame: the input system's source calls this at the start of
    // its own stage so the events land in the same frame whichever system runs first.
    void PollOnce(int64_t frame);

private:
    void OnPointer(const PointerEvent& event) override;
    void OnKey(const KeyEvent& event) override;
    void OnScreenChanged(const HostScreen& screen) override;
    void OnFocusChanged(bool visible) override;
    void OnQuitRequested() override;
    void OnLowMemory() override;

    PlatformBackend& m_Backend;
    int64_t m_PolledFrame = -1;
};

}  // namespace Platform
