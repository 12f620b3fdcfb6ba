/*
 * Drives the program without a window: RunLoop calls the frame function with the same frame time
 * until it returns false or a quit is seen. Injected input, quits, memory warnings and resizes
 * wait in one queue, and PollEvents hands them to the listener in the order they came.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

HeadlessBackend::HeadlessBackend(const Settings& settings) : m_Settings(settings) {
    if (settings.offscreenGraphics) m_Context = OffscreenContext::Create();
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::RunLoop(const std::function<bool(float)>& frame) {
    // The flag is read between frames, so a quit raised inside a frame lets that frame finish.
    while (!m_QuitRequested)
        if (!frame(m_Settings.frameSeconds)) break;
}

void HeadlessBackend::Resize(const HostScreen& screen) {
    m_Settings.screen = screen;
    // The event carries no size: the screen changes at once, and the listener gets the size
    // current at polling.
    m_Queue.emplace_back(Resized{});
}

void HeadlessBackend::PollEvents(BackendListener& listener) {
    while (!m_Queue.empty()) {
        // Copied and removed before the callback, so a listener may inject further events; they
        // are delivered in this same poll.
        Event event = m_Queue.front();
        m_Queue.pop_front();
        if (auto* pointer = std::get_if<PointerEvent>(&event)) {
            listener.OnPointer(*pointer);
        } else if (auto* key = std::get_if<KeyEvent>(&event)) {
            listener.OnKey(*key);
        } else if (std::holds_alternative<Quit>(event)) {
            listener.OnQuitRequested();
            m_QuitRequested = true;
        } else if (std::holds_alternative<LowMemory>(event)) {
            listener.OnLowMemory();
        } else {
            listener.OnScreenChanged(m_Settings.screen);
        }
    }
}

std::string HeadlessBackend::PersistentDataPath() {
    if (m_Settings.dataPath.empty()) m_Settings.dataPath = BuildDataFolder();
    // A failed creation is only logged, and the path is returned all the same.
    if (!FileSystem::IsDirectory(m_Settings.dataPath) && !FileSystem::CreateDirectories(m_Settings.dataPath))
        Log::Warning("Could not create the data folder '" + m_Settings.dataPath + "'");
    return m_Settings.dataPath;
}

}  // namespace Platform
