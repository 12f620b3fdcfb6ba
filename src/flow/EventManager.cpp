/*
 * Keeps one shared list of listeners per event name and delivers events over it. The static calls
 * find the current bus and hand over to AddListener, RemoveListener or Deliver; with no bus,
 * starting and raising just log a warning. Deliver walks a list it holds as a snapshot, so changes
 * go through Writable, which copies a held list first. Listeners whose object has gone are dropped
 * at the next add to their name or after a delivery that met one.
 */
#include "flow/EventManager.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace Corvane::Managers {

namespace {
void ReportListenerException(std::string_view eventName, const char* what) {
    Platform::Log::Exception(what, "  at a listener of the event '" + std::string(eventName) + "'\n");
}
}  // namespace

void EventManager::StartListening(std::string_view _eventName, EventListener _listener) {
    EventManager* bus = Instance();
    if (!bus) {
        Platform::Log::Warning("EventManager: no event bus exists; listening to '" + std::string(_eventName) +
                               "' is ignored");
        return;
    }
    bus->AddListener(_eventName, std::move(_listener));
}

void EventManager::StopListening(std::string_view _eventName, const EventListener& _listener) {
    if (EventManager* bus = Instance()) bus->RemoveListener(_eventName, _listener);
}

void EventManager::TriggerEvent(std::string_view _eventName, const EventParams& _params) {
    EventManager* bus = Instance();
    if (!bus) {
        Platform::Log::Warning("EventManager: no event bus exists; the event '" + std::string(_eventName) +
                               "' is not raised");
        return;
    }
    bus->Deliver(_eventName, _params);
}

size_t EventManager::ListenerCount(std::string_view eventName) const {
    auto it = EventDictionary.find(eventName);
    return it == EventDictionary.end() ? 0 : it->second->size();
}

bool EventManager::HasEntry(std::string_view eventName) const {
    return EventDictionary.find(eventName) != EventDictionary.end();
}

// A use count above one means that a Deliver further up the call stack holds the list. The copy
// then replaces the map's own pointer, so callers must go on with the returned reference.
EventManager::ListenerList& EventManager::Writable(std::shared_ptr<ListenerList>& list) {
    if (list.use_count() > 1) list = std::make_shared<ListenerList>(*list);
    return *list;
}

void EventManager::AddListener(std::string_view eventName, EventListener listener) {
    auto it = EventDictionary.find(eventName);
    if (it == EventDictionary.end())
        it = EventDictionary.emplace(std::string(eventName), std::make_shared<ListenerList>()).first;
    ListenerList& listeners = Writable(it->second);
    // Listeners whose object has gone are dropped here too, so objects that come and go every level
    // without unsubscribing do not make the list grow.
    std::erase_if(listeners, [](const EventListener& l) { return !l.IsAlive(); });
    listeners.push_back(std::move(listener));
}

void EventManager::RemoveListener(std::string_view eventName, const EventListener& listener) {
    auto it = EventDictionary.find(eventName);
    if (it == EventDictionary.end()) return;
    const ListenerList& current = *it->second;
    // Searched from the back, so of duplicates the newest goes: for A, B, A the match has base()
    // at 3, which gives index 2.
    auto last = std::find(current.rbegin(), current.rend(), listener);
    if (last == current.rend()) return;
    // A position, not an iterator: Writable may put a copy in place, and an iterator into the old
    // list would not belong to it.
    const auto index = std::distance(current.begin(), last.base()) - 1;
    ListenerList& listeners = Writable(it->second);
    listeners.erase(listeners.begin() + index);
}

void EventManager::Deliver(std::string_view eventName, const EventParams& params) {
    auto it = EventDictionary.find(eventName);
    if (it == EventDictionary.end() || it->second->empty()) return;
    // Holding the list fixes this delivery's listeners, even if a listener changes the table or
    // destroys the bus.
    std::shared_ptr<const ListenerList> snapshot = it->second;
    // Tells after the loop whether a listener destroyed the bus, in which case its members may not
    // be touched.
    const Platform::Ref<EventManager> self(this);
    bool sawGone = false;
    for (const EventListener& listener : *snapshot) {
        if (!listener.IsAlive()) {
            sawGone = true;
            continue;
        }
        // One faulty listener must not keep the others (or the level loop that raised the event)
        // from running.
        try {
            listener(params);
        } catch (const std::exception& e) {
            ReportListenerException(eventName, e.what());
        } catch (...) {
            ReportListenerException(eventName, "unknown exception");
        }
    }
    // Released first so that DropGone can edit the list in place, unless an outer delivery still
    // holds it.
    snapshot.reset();
    if (sawGone && self) DropGone(eventName);
}

void EventManager::DropGone(std::string_view eventName) {
    auto it = EventDictionary.find(eventName);
    if (it == EventDictionary.end()) return;
    ListenerList& listeners = Writable(it->second);
    std::erase_if(listeners, [](const EventListener& l) { return !l.IsAlive(); });
}

}  // namespace Corvane::Managers
