#pragma once
// The named-event bus: the level loop announces the start and end of each state here, the tutorial
// manager its tutorials, and screens and gameplay objects listen instead of polling the game manager.
// Delivery is synchronous, in registration order, to the listeners registered when the event is
// raised: listeners added or removed during a delivery count from the next raise on, and a listener
// whose object is destroyed during a delivery is not called after that.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "flow/EventListener.h"
#include "flow/EventParams.h"

namespace Corvane::Managers {

class EventManager final : public Core::Utilities::SingletonComponent<EventManager> {
public:
    EventManager() = default;
    // Class-wide operations, acting on EventManager::Instance(). Names are exact and case-sensitive.
    // Registering the same listener twice makes it run twice per event.
    static void StartListening(std::string_view _eventName, EventListener _listener);
    // Removes the last registration of the listener; the name keeps its (possibly empty) entry.
    // Without a bus (the game shutting down) it does nothing.
    static void StopListening(std::string_view _eventName, const EventListener& _listener);
    static void TriggerEvent(std::string_view _eventName, const EventParams& _params);

    // Listeners registered for the name on this bus, including ones whose object has gone but that
    // have not been dropped yet.
    size_t ListenerCount(std::string_view eventName) const;
    bool HasEntry(std::string_view eventName) const;

private:
    friend class EventConnection;
    using ListenerList = std::vector<EventListener>;

    void AddListener(std::string_view eventName, EventListener listener);
    void RemoveListener(std::string_view eventName, const EventListener& listener);
    void Deliver(std::string_view eventName, const EventParams& params);
    // The entry's list, copied first when a delivery in progress still holds it.
    ListenerList& Writable(std::shared_ptr<ListenerList>& list);
    void DropGone(std::string_view eventName);

    std::map<std::string, std::shared_ptr<ListenerList>, std::less<>> EventDictionary;
};

}  // namespace Corvane::Managers
