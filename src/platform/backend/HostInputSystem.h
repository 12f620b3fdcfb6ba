#pragma once
// Pulls the host's events at the input stage of every frame and hands them on through HostEvents.

#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"

namespace Platform {

class HostInputSystem final : public FrameSystem, private BackendListener {
public:
    explicit HostInputSystem(PlatformBackend& backend) : m_Backend(backend) {}

    void PollInput(World& world) override;

private:
    void OnPointer(const PointerEvent& event) override;
    void OnKey(const KeyEvent& event) override;
    void OnScreenChanged(const HostScreen& screen) override;
    void OnFocusChanged(bool visible) override;
    void OnQuitRequested() override;
    void OnLowMemory() override;

    PlatformBackend& m_Backend;
};

}  // namespace Platform
