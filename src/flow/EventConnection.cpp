/*
 * Listens on the bus through a private anchor object that serves as the listener's owner. The
 * constructor makes the anchor, builds the listener on it and registers it under the event name;
 * Reset undoes this, and the destructor and move assignment go through Reset. Without a bus the
 * object keeps just its name and stays unconnected.
 */
#include "flow/EventConnection.h"

#include <utility>

#include "flow/EventManager.h"
#include "platform/Log.h"

namespace Corvane::Managers {

struct EventConnection::Anchor final : Platform::Object {};

EventConnection::EventConnection(std::string eventName, EventListener::Callback callback)
    : m_EventName(std::move(eventName)) {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        Platform::Log::Warning("EventManager: no event bus exists; listening to '" + m_EventName +
                               "' is ignored");
        return;
    }
    m_Anchor = std::make_unique<Anchor>();
    m_Listener = EventListener(*m_Anchor, std::move(callback));
    m_Bus = Platform::Ref<EventManager>(bus);
    bus->AddListener(m_EventName, m_Listener);
}

EventConnection::~EventConnection() {
    Reset();
}

// The anchor keeps its heap address, so the owner id in the bus's copy of the listener still
// resolves after the move.
EventConnection::EventConnection(EventConnection&& other) noexcept
    : m_EventName(std::move(other.m_EventName)),
      m_Anchor(std::move(other.m_Anchor)),
      m_Listener(std::move(other.m_Listener)),
      m_Bus(std::exchange(other.m_Bus, {})) {}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
    if (this != &other) {
        // Must run before the moves: the removal needs the old name and listener.
        Reset();
        m_EventName = std::move(other.m_EventName);
        m_Anchor = std::move(other.m_Anchor);
        m_Listener = std::move(other.m_Listener);
        m_Bus = std::exchange(other.m_Bus, {});
    }
    return *this;
}

void EventConnection::Reset() {
    if (EventManager* bus = m_Bus.Get()) bus->RemoveListener(m_EventName, m_Listener);
    m_Bus.Reset();
    m_Anchor.reset();
    m_Listener = EventListener();
}

bool EventConnection::Connected() const {
    return m_Anchor && m_Bus;
}

}  // namespace Corvane::Managers
