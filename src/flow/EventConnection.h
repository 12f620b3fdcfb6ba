#pragma once
// A bus registration that ends itself: it listens from construction until it is reset or destroyed,
// and once it is gone the bus does not call it again, not even later in a delivery already under way.
// For listeners that are not engine objects (engine objects can use EventListener::Bind, which goes
// away with the object by itself). Safe to outlive the bus.

#include <memory>
#include <string>

#include "flow/EventListener.h"
#include "platform/Object.h"

namespace Corvane::Managers {

class EventManager;

class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::string eventName, EventListener::Callback callback);
    ~EventConnection();
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    void Reset();
    bool Connected() const;
    const std::string& EventName() const { return m_EventName; }

private:
    // An engine object of no other use: the listener is tied to its id, so destroying the anchor
    // ends the registration at once, wherever copies of the listener are held.
    struct Anchor;

    std::string m_EventName;
    std::unique_ptr<Anchor> m_Anchor;
    EventListener m_Listener;
    Platform::Ref<EventManager> m_Bus;
};

}  // namespace Corvane::Managers
