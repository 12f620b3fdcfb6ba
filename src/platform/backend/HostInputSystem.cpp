/*
 * Turns the host's event callbacks into HostEvents signals, and takes the host's events only once
 * however often the same frame asks.
 */
#include "platform/backend/HostInputSystem.h"

#include "platform/backend/HostEvents.h"

namespace Platform {

void HostInputSystem::PollInput(World& world) {
    PollOnce(world.FrameNumber());
}

void HostInputSystem::PollOnce(int64_t frame) {
    // The frame is marked before polling, so a second caller in frame 7 returns here; the initial
    // -1 lets frame 0 through.
    if (frame == m_PolledFrame) return;
    m_PolledFrame = frame;
    m_Backend.PollEvents(*this);
}

void HostInputSystem::OnPointer(const PointerEvent& event) {
    HostEvents::Pointer().Invoke(event);
}
void HostInputSystem::OnKey(const KeyEvent& event) {
    HostEvents::Key().Invoke(event);
}
void HostInputSystem::OnScreenChanged(const HostScreen& screen) {
    // Stored before the signal fires, so a subscriber that reads HostEvents::Screen() already gets
    // the new size.
    HostEvents::SetScreen(screen);
    HostEvents::ScreenChanged().Invoke(screen);
}
void HostInputSystem::OnFocusChanged(bool visible) {
    HostEvents::FocusChanged().Invoke(visible);
}
void HostInputSystem::OnQuitRequested() {
    HostEvents::QuitRequested().Invoke();
}
void HostInputSystem::OnLowMemory() {
    HostEvents::LowMemory().Invoke();
}

}  // namespace Platform
