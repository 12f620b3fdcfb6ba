#pragma once
// The engine side of the host seam: the host that runs the world, and what it reported. Input, storage,
// audio and application services subscribe here instead of talking to a window system.

#include "platform/Signal.h"
#include "platform/backend/PlatformBackend.h"

namespace Platform {

class HostEvents {
public:
    // The host running now, or null (unit tests run without one).
    static PlatformBackend* Active() { return s_Active; }
    static void SetActive(PlatformBackend* backend) { s_Active = backend; }

    // The last screen the host reported (a phone portrait screen until one does).
    static const HostScreen& Screen() { return s_Screen; }
    static void SetScreen(const HostScreen& screen) { s_Screen = screen; }

    static Signal<const PointerEvent&>& Pointer() { return s_Pointer; }
    static Signal<const KeyEvent&>& Key() { return s_Key; }
    static Signal<const HostScreen&>& ScreenChanged() { return s_ScreenChanged; }
    static Signal<bool>& FocusChanged() { return s_FocusChanged; }
    static Signal<>& QuitRequested() { return s_QuitRequested; }
    static Signal<>& LowMemory() { return s_LowMemory; }

private:
    static inline PlatformBackend* s_Active = nullptr;
    static inline HostScreen s_Screen{1080, 1920, 440.0f, 1.0f};
    static inline Signal<const PointerEvent&> s_Pointer;
    static inline Signal<const KeyEvent&> s_Key;
    static inline Signal<const HostScreen&> s_ScreenChanged;
    static inline Signal<bool> s_FocusChanged;
    static inline Signal<> s_QuitRequested;
    static inline Signal<> s_LowMemory;
};

}  // namespace Platform
