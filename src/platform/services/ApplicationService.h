#pragma once
// Application-wide notices and facts: the quit notice (raised once, whatever ends the run: the window
// closing, SIGINT / SIGTERM, the end of a headless run), the low-memory notice, and the device's
// screen. Backends and the executable raise the notices; the game subscribes.

#include <cstdint>

#include "platform/Signal.h"

namespace Platform {

struct ScreenInfo {
    int32_t width = 1080;  // pixels
    int32_t height = 1920;
    float dpi = 440.0f;  // dots per inch
};

class ApplicationService {
public:
    // Raised once, by the first Quit(). Subscribers save what must survive the run.
    Signal<>& Quitting() { return m_Quitting; }
    // Raised by NotifyLowMemory(); subscribers drop what they can.
    Signal<>& LowMemory() { return m_LowMemory; }

    // Announces the end of the run; later calls do nothing.
    void Quit();
    // True from the first Quit() on: the host ends its frame loop after the current frame.
    bool IsQuitting() const { return m_IsQuitting; }
    // Quit() because the game cannot go on (content it needs is missing or broken); the executable
    // then exits with an error status.
    void QuitWithError() {
        m_Failed = true;
        Quit();
    }
    bool Failed() const { return m_Failed; }
    // Turns a SIGINT / SIGTERM caught since the last poll into Quit(). Called once per frame.
    void PollQuitSignal();

    // The system's low-memory warning (or its debug trigger).
    void NotifyLowMemory() { m_LowMemory.Invoke(); }

    // Headless runs report a 1080 x 1920 phone screen at 440 dpi; windowed backends set the real one.
    const ScreenInfo& Screen() const { return m_Screen; }
    void SetScreen(const ScreenInfo& screen) { m_Screen = screen; }

private:
    Signal<> m_Quitting;
    Signal<> m_LowMemory;
    bool m_IsQuitting = false;
    bool m_Failed = false;
    ScreenInfo m_Screen;
};

// SIGINT and SIGTERM handlers that only set a flag (all a signal handler may safely do); the frame
// turns it into the quit notice through PollQuitSignal. The executable installs them once at start.
void InstallQuitSignalHandlers();
// Puts back the handlers that were there before InstallQuitSignalHandlers.
void RestoreQuitSignalHandlers();
// Whether a quit signal has arrived and not been taken yet; TakeQuitSignal also clears it.
bool QuitSignalPending();
bool TakeQuitSignal();

}  // namespace Platform
