/*
 * Carries host events into the engine's services for as long as a ServiceBridge lives. The
 * constructor finds or adds an InputSystem, registers a source that polls the host, then connects
 * handlers that write to the input feed or call the application service. Storage changes run the
 * other way, from FileStorage to the backend. The destructor takes out the source and the storage
 * hook first; the stored connections go afterwards with m_Connections.
 */
#include "platform/backend/ServiceBridge.h"

#include <vector>

#include "platform/World.h"
#include "platform/backend/HostEvents.h"
#include "platform/backend/HostInputSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/UiEvents.h"

namespace Platform {

namespace {

// Maps by offset within the letters, the digits and F1 to F12, so Key must keep each of those runs
// consecutive: 'c' gives Key::A + 2. A code that matches nothing gives Key::None, which the key
// handler drops.
Key ToKey(int32_t code) {
    if (code >= 'a' && code <= 'z') return static_cast<Key>(static_cast<int32_t>(Key::A) + (code - 'a'));
    if (code >= '0' && code <= '9') return static_cast<Key>(static_cast<int32_t>(Key::Alpha0) + (code - '0'));
    if (code >= KeyCodes::F1 && code < KeyCodes::F1 + 12)
        return static_cast<Key>(static_cast<int32_t>(Key::F1) + (code - KeyCodes::F1));
    switch (code) {
        case KeyCodes::Space:
            return Key::Space;
        case KeyCodes::Enter:
            return Key::Return;
        case KeyCodes::Escape:
            return Key::Escape;
        case KeyCodes::Backspace:
            return Key::Backspace;
        case KeyCodes::Tab:
            return Key::Tab;
        case KeyCodes::Left:
            return Key::LeftArrow;
        case KeyCodes::Right:
            return Key::RightArrow;
        case KeyCodes::Up:
            return Key::UpArrow;
        case KeyCodes::Down:
            return Key::DownArrow;
        default:
            return Key::None;
    }
}

class HostSource final : public InputSource {
public:
    explicit HostSource(HostInputSystem& host) : m_Host(host) {}
    // The feed argument is unused; the handlers connected by the bridge write to input->Feed()
    // themselves.
    void Poll(InputFeed&, int64_t frame) override { m_Host.PollOnce(frame); }

private:
    HostInputSystem& m_Host;
};

}  // namespace

struct ServiceBridge::Connections {
    std::vector<ScopedConnection> connections;
    InputSystem* input = nullptr;
    // Stays null when the world has no HostInputSystem; the destructor then has no source to
    // remove.
    InputSource* source = nullptr;
};

ServiceBridge::ServiceBridge(World& world, PlatformBackend& backend)
    : m_Connections(std::make_unique<Connections>()) {
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) input = static_cast<InputSystem*>(&world.AddSystem(std::make_unique<InputSystem>()));
    auto& c = m_Connections->connections;
    m_Connections->input = input;
    if (auto* host = world.GetSystem<HostInputSystem>())
        m_Connections->source = &input->AddSource(std::make_unique<HostSource>(*host));

    c.emplace_back(HostEvents::Pointer(), HostEvents::Pointer().Connect([input](const PointerEvent& e) {
        UiEvents::Dispatch(e);
        InputFeed& feed = input->Feed();
        const bool lifted = e.phase == PointerPhase::Ended || e.phase == PointerPhase::Cancelled;
        if (e.fromMouse) {
            // Began and Moved both count as the button being held, Ended and Cancelled as
            // released.
            feed.Mouse(e.position, !lifted);
            return;
        }
        switch (e.phase) {
            case PointerPhase::Began:
                feed.FingerDown(e.pointerId, e.position);
                break;
            case PointerPhase::Moved:
                feed.FingerMove(e.pointerId, e.position);
                break;
            // Ended and Cancelled both lift the finger, so a cancelled touch does not stay down.
            default:
                feed.FingerUp(e.pointerId, e.position);
                break;
        }
    }));
    c.emplace_back(HostEvents::Key(), HostEvents::Key().Connect([input](const KeyEvent& e) {
        const Key key = ToKey(e.key);
        // Repeats of a held key are dropped, so one press gives one KeyDown.
        if (key == Key::None || e.repeat) return;
        if (e.down)
            input->Feed().KeyDown(key);
        else
            input->Feed().KeyUp(key);
    }));
    c.emplace_back(HostEvents::FocusChanged(), HostEvents::FocusChanged().Connect([input](bool visible) {
        // The release of a key or finger held at this moment may never be reported, so everything
        // is let go here.
        if (!visible) input->Feed().ReleaseAll();
    }));
    auto setScreen = [](const HostScreen& s) {
        Services::GetApplication().SetScreen({s.width, s.height, s.dpi});
    };
    // Sets the starting size at once instead of waiting for a ScreenChanged event.
    setScreen(backend.Screen());
    c.emplace_back(HostEvents::ScreenChanged(), HostEvents::ScreenChanged().Connect(setScreen));
    c.emplace_back(HostEvents::QuitRequested(),
                   HostEvents::QuitRequested().Connect([] { Services::GetApplication().Quit(); }));
    c.emplace_back(HostEvents::LowMemory(),
                   HostEvents::LowMemory().Connect([] { Services::GetApplication().NotifyLowMemory(); }));
    // The hook keeps a reference to the backend, which is why the destructor clears it.
    if (auto* files = dynamic_cast<FileStorage*>(&Services::GetStorage()))
        files->SetAfterChange([&backend] { backend.PersistentDataChanged(); });
}

ServiceBridge::~ServiceBridge() {
    if (m_Connections->source) m_Connections->input->RemoveSource(*m_Connections->source);
    if (auto* files = dynamic_cast<FileStorage*>(&Services::GetStorage())) files->SetAfterChange(nullptr);
}

}  // namespace Platform
