#pragma once
// The headless host: no window, a fixed screen size and a fixed frame time, events injected by the
// caller (tests, scripted runs) and vibrations recorded instead of felt. It has graphics only when an
// offscreen context was asked for (screenshots).

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/OffscreenContext.h"
#include "platform/backend/PlatformBackend.h"

namespace Platform {

class HeadlessBackend final : public PlatformBackend {
public:
    struct Settings {
        HostScreen screen{1080, 1920, 440.0f, 1.0f};
        float frameSeconds = 1.0f / 60.0f;
        std::string dataPath;            // empty: the build's data folder (BuildDataFolder)
        bool offscreenGraphics = false;  // create an EGL surfaceless context
    };

    HeadlessBackend() : HeadlessBackend(Settings{}) {}
    explicit HeadlessBackend(const Settings& settings);
    ~HeadlessBackend() override;

    const char* Name() const override { return "headless"; }
    bool HasGraphics() const override { return m_Context != nullptr; }
    void Present() override {}
    HostScreen Screen() const override { return m_Settings.screen; }
    void RunLoop(const std::function<bool(float)>& frame) override;
    void PollEvents(BackendListener& listener) override;
    std::string PersistentDataPath() override;
    void PersistentDataChanged() override { ++m_DataSyncs; }
    std::string AudioDeviceName() const override { return "null"; }
    void Vibrate(int32_t milliseconds) override { m_Vibrations.push_back(milliseconds); }
    void RequestQuit() override { m_QuitRequested = true; }

    // --- For tests and scripted runs -------------------------------------------------------------
    void InjectPointer(const PointerEvent& event) { m_Queue.emplace_back(event); }
    void InjectKey(const KeyEvent& event) { m_Queue.emplace_back(event); }
    void InjectQuit() { m_Queue.emplace_back(Quit{}); }
    void InjectLowMemory() { m_Queue.emplace_back(LowMemory{}); }
    void Resize(const HostScreen& screen);
    const std::vector<int32_t>& Vibrations() const { return m_Vibrations; }
    int32_t DataSyncs() const { return m_DataSyncs; }

private:
    struct Quit {};
    struct LowMemory {};
    struct Resized {};
    using Event = std::variant<PointerEvent, KeyEvent, Quit, LowMemory, Resized>;

    Settings m_Settings;
    std::unique_ptr<OffscreenContext> m_Context;
    std::deque<Event> m_Queue;
    std::vector<int32_t> m_Vibrations;
    int32_t m_DataSyncs = 0;
    bool m_QuitRequested = false;
};

}  // namespace Platform
