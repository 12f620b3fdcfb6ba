/*
 * Checks the event bus: named events, listeners kept in registration order, parameters passed to
 * them, and what happens when listeners, objects or the bus itself change or go away during a
 * delivery. Calls go through EventManager's static functions to the registered instance, which the
 * fixture creates by adding the component to an object. Listeners write a tag into a shared list,
 * so one comparison shows both who ran and in what order. EventConnection ties a subscription to a
 * scope instead of a matching stop.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/EventConnection.h"
#include "flow/EventManager.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "support/LogCapture.h"

using namespace Platform;
using Corvane::Managers::EventConnection;
using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

namespace {

// A scene object that listens through its own methods.
struct Listener : ObjectBehaviour {
    // Points at the fixture's list and is used unchecked, so it has to be set before an event is
    // raised.
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void OnEvent(const EventParams&) { calls->push_back(tag); }
    void OnOther() { calls->push_back(tag + ":other"); }
};

class EventBusTest : public ::testing::Test {
protected:
    // Adding the component is enough to register the bus; the static functions reach it from then
    // on.
    EventBusTest() {
        world.Scenes().CreateScene("Main");
        bus = world.CreateObject("Bus")->AddComponent<EventManager>();
    }

    Listener* MakeListener(const std::string& tag) {
        auto* listener = world.CreateObject(tag)->AddComponent<Listener>();
        listener->calls = &calls;
        listener->tag = tag;
        return listener;
    }
    // Builds a new listener at each call. Bound listeners are compared by object and method, so
    // Of(a) can later stop what an earlier Of(a) started.
    static EventListener Of(Listener* l) { return EventListener::Bind<&Listener::OnEvent>(l); }
    // Such a listener has an identity of its own: to stop it, keep the returned value or a copy,
    // as a second call with the same tag gives a different listener.
    EventListener Recording(const std::string& tag) {
        return EventListener([this, tag](const EventParams&) { calls.push_back(tag); });
    }

    World world;
    EventManager* bus = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EventBusTest, CreatedBusIsTheRegisteredInstance) {
    EXPECT_TRUE(EventManager::Exists());
    EXPECT_EQ(EventManager::Instance(), bus);
}

TEST_F(EventBusTest, DeliversInRegistrationOrderAndStopsOnlyTheOneRemoved) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::StartListening("PlayStart", Of(a));
    EventManager::StartListening("PlayStart", Of(b));
    EventManager::TriggerEvent("PlayStart", {});
    EXPECT_EQ(calls, (Calls{"a", "b"}));

    calls.clear();
    EventManager::StopListening("PlayStart", Of(a));
    EventManager::TriggerEvent("PlayStart", {});
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(EventBusTest, NamesAreExactAndCaseSensitive) {
    EventManager::StartListening("PlayStart", Recording("x"));
    EventManager::TriggerEvent("playstart", {});
    // Names are neither trimmed nor matched by prefix: a trailing space or a shorter name makes
    // another event.
    EventManager::TriggerEvent("PlayStart ", {});
    EventManager::TriggerEvent("Play", {});
    EXPECT_TRUE(calls.empty());
    EventManager::TriggerEvent("PlayStart", {});
    EXPECT_EQ(calls, (Calls{"x"}));
}

TEST_F(EventBusTest, SameListenerTwiceRunsTwiceAndStopRemovesTheLastRegistration) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::StartListening("E", Of(a));
    EventManager::StartListening("E", Of(b));
    // The list is now a, b, a, with the double kept. Taking the last a out leaves a, b.
    EventManager::StartListening("E", Of(a));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

    // Removing the first registration instead of the last would give b, a.
    calls.clear();
    EventManager::StopListening("E", Of(a));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(EventBusTest, ListenerIdentityIsObjectAndMethod) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::StartListening("E", EventListener::Bind<&Listener::OnEvent>(a));
    EventManager::StartListening("E", EventListener::Bind<&Listener::OnOther>(a));
    EventManager::StartListening("E", EventListener::Bind<&Listener::OnEvent>(b));

    // Another method of a, and the same method of another object, are other listeners.
    EventManager::StopListening("E", EventListener::Bind<&Listener::OnOther>(b));
    // This leaves a with OnOther and b with OnEvent, as a stop has to match object and method
    // together.
    EventManager::StopListening("E", EventListener::Bind<&Listener::OnEvent>(a));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a:other", "b"}));

    // Free callbacks: a copy is the same listener, an identical new one is not.
    calls.clear();
    EventListener free = Recording("free");
    EventManager::StartListening("F", free);
    EventManager::StopListening("F", Recording("free"));
    EventManager::TriggerEvent("F", {});
    EXPECT_EQ(calls, (Calls{"free"}));
    EventListener copy = free;
    EventManager::StopListening("F", copy);
    EXPECT_EQ(bus->ListenerCount("F"), 0u);
}

TEST_F(EventBusTest, StoppingWhatIsNotRegisteredChangesNothing) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::StartListening("E", Of(a));
    EventManager::StopListening("Never", Of(a));
    EventManager::StopListening("E", Of(b));
    // The stop must look the name up without adding it; an entry made by the lookup would show
    // here.
    EXPECT_FALSE(bus->HasEntry("Never"));
    EXPECT_EQ(bus->ListenerCount("E"), 1u);
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a"}));

    // The entry stays once emptied.
    EventManager::StopListening("E", Of(a));
    EXPECT_TRUE(bus->HasEntry("E"));
    EXPECT_EQ(bus->ListenerCount("E"), 0u);
}

TEST_F(EventBusTest, EventWithoutListenersDoesNothingAndReportsNothing) {
    TestSupport::LogCapture log;
    // Raising an event with no listener is ordinary, so the parameters are dropped without a
    // warning.
    EventManager::TriggerEvent("Nobody", {{"levelindex", 3}});
    EventManager::StartListening("Emptied", Recording("x"));
    EventManager::StopListening("Emptied", Recording("y"));
    EventManager::TriggerEvent("LevelClearEnd", {});
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, EveryListenerGetsTheSameParametersObject) {
    std::vector<const EventParams*> seen;
    int32_t index = -1;
    EventManager::StartListening("LevelSetupEnd", EventListener([&](const EventParams& p) {
                                     // The address is kept for the comparison below, which works
                                     // because params is a named object that outlives the
                                     // delivery.
                                     seen.push_back(&p);
                                     index = p.Get<int32_t>(EventParams::kLevelIndex, -1);
                                 }));
    EventManager::StartListening("LevelSetupEnd",
                                 EventListener([&](const EventParams& p) { seen.push_back(&p); }));
    const EventParams params{{"levelindex", 4}};
    EventManager::TriggerEvent("LevelSetupEnd", params);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &params);
    EXPECT_EQ(seen[1], &params);
    EXPECT_EQ(index, 4);
}

TEST(EventParamsTest, ValuesReadOnlyAsTheirOwnType) {
    EventParams params{{"levelindex", 2}, {"id", std::string("swipe")}};
    // Setting a key that exists replaces its value: 2 becomes 5 and the size stays 2.
    params.Set("levelindex", 5);
    EXPECT_EQ(params.Size(), 2u);
    ASSERT_NE(params.Find<int32_t>("levelindex"), nullptr);
    EXPECT_EQ(*params.Find<int32_t>("levelindex"), 5);
    EXPECT_EQ(params.Get<std::string>("id"), "swipe");
    // The stored int32_t is not converted to float, so the type asked for must be the type put in;
    // otherwise Find gives null and Get its fallback.
    EXPECT_EQ(params.Find<float>("levelindex"), nullptr);
    EXPECT_EQ(params.Find<std::string>("missing"), nullptr);
    EXPECT_EQ(params.Get<int32_t>("id", -1), -1);
    EXPECT_TRUE(params.Contains("id"));
    EXPECT_FALSE(EventParams{}.Contains("id"));
}

// --- Changes during a delivery -------------------------------------------------------------------

TEST_F(EventBusTest, ListenersAddedDuringDeliveryRunFromTheNextRaise) {
    EventListener late = Recording("late");
    // Keeps late to one registration; without it the second raise would add it again.
    bool added = false;
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back("first");
                                     if (!added) EventManager::StartListening("E", late);
                                     added = true;
                                 }));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"first"}));
    calls.clear();
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"first", "late"}));
}

TEST_F(EventBusTest, ListenersRemovedDuringDeliveryStillRunThisTime) {
    Listener* b = MakeListener("b");
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back("a");
                                     // A stop takes effect from the next raise, since the delivery
                                     // under way keeps the listeners it began with. In the second
                                     // raise b is gone already and this call finds nothing to
                                     // remove.
                                     EventManager::StopListening("E", Of(b));
                                 }));
    EventManager::StartListening("E", Of(b));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    calls.clear();
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(EventBusTest, ListenerDestroyedDuringDeliveryIsNotCalledAndIsDropped) {
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    GameObject* victim = b->GetGameObject();
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back("a");
                                     // Unlike a stopped listener, one whose object is destroyed is
                                     // skipped even in the running delivery, because calling it
                                     // would reach into a dead object. The two left are this
                                     // callback and c.
                                     world.Destroy(victim);
                                 }));
    EventManager::StartListening("E", Of(b));
    EventManager::StartListening("E", Of(c));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a", "c"}));
    EXPECT_EQ(bus->ListenerCount("E"), 2u);
}

TEST_F(EventBusTest, ListenerOfADestroyedObjectEndsWithoutUnsubscribing) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    EventManager::StartListening("E", Of(a));
    EventManager::StartListening("E", Of(b));
    world.Destroy(a->GetGameObject());
    // The frame frees the destroyed object, so the bus has to tell that a is gone without touching
    // its memory.
    HeadlessHost(world).RunFrames(1);  // its memory is freed too
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"b"}));
    EXPECT_EQ(bus->ListenerCount("E"), 1u);
}

TEST_F(EventBusTest, NestedRaiseOfTheSameEventDeliversCompletely) {
    int depth = 0;
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back(std::string("outer").append(std::to_string(depth)));
                                     // depth goes to 1 before the inner raise, so that one adds
                                     // outer1 and does not raise again. It runs through second
                                     // before the outer delivery reaches its own second, which
                                     // gives outer0, outer1, second, second.
                                     if (depth++ == 0) EventManager::TriggerEvent("E", {});
                                 }));
    EventManager::StartListening("E", Recording("second"));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"outer0", "outer1", "second", "second"}));
}

TEST_F(EventBusTest, BusDestroyedByAListenerFinishesTheDelivery) {
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back("a");
                                     // The rest of the delivery must not lean on the bus: b still
                                     // runs, though Exists gives false once the raise returns.
                                     world.Destroy(bus->GetGameObject());
                                 }));
    EventManager::StartListening("E", Recording("b"));
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    EXPECT_FALSE(EventManager::Exists());
    HeadlessHost(world).RunFrames(1);
}

TEST_F(EventBusTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    TestSupport::LogCapture log;
    EventManager::StartListening(
        "PlayStart", EventListener([](const EventParams&) { throw std::runtime_error("screen is broken"); }));
    // Registered after the throwing one, so it runs only if the exception is caught per listener
    // and not around the whole delivery.
    EventManager::StartListening("PlayStart", Recording("b"));
    EventManager::TriggerEvent("PlayStart", {});
    EXPECT_EQ(calls, (Calls{"b"}));
    ASSERT_EQ(log.Count(LogKind::Exception), 1u);
    EXPECT_TRUE(log.Contains("screen is broken", LogKind::Exception));
    // The event's name travels in the stack trace text, which tells a reader of the log where the
    // exception came from. Index 0 needs the exception to be the first line captured.
    EXPECT_NE(log.lines[0].stackTrace.find("PlayStart"), std::string::npos);
}

// --- Scoped connections --------------------------------------------------------------------------

TEST_F(EventBusTest, ConnectionListensUntilItGoesAway) {
    {
        EventConnection connection("E", [&](const EventParams&) { calls.push_back("scoped"); });
        EXPECT_TRUE(connection.Connected());
        EventManager::TriggerEvent("E", {});
        // The move hands the one subscription over, so the second raise adds one more scoped, not
        // two. moved ends at the closing brace and unsubscribes, and the third raise adds nothing.
        EventConnection moved = std::move(connection);
        EXPECT_FALSE(connection.Connected());
        EventManager::TriggerEvent("E", {});
    }
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"scoped", "scoped"}));
    EXPECT_EQ(bus->ListenerCount("E"), 0u);
}

TEST_F(EventBusTest, ConnectionDestroyedDuringDeliveryIsNotCalled) {
    std::optional<EventConnection> connection;
    EventManager::StartListening("E", EventListener([&](const EventParams&) {
                                     calls.push_back("a");
                                     connection.reset();
                                 }));
    // Connected second, so the resetting callback runs first. Here the removal acts at once,
    // unlike StopListening: what a callback captured may be gone together with its connection.
    connection.emplace("E", [&](const EventParams&) { calls.push_back("b"); });
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, (Calls{"a"}));
    EXPECT_EQ(bus->ListenerCount("E"), 1u);
}

TEST_F(EventBusTest, ConnectionMayOutliveTheBus) {
    EventConnection connection("E", [&](const EventParams&) { calls.push_back("x"); });
    world.Destroy(bus->GetGameObject());
    HeadlessHost(world).RunFrames(1);
    EXPECT_FALSE(connection.Connected());
    connection.Reset();  // must not reach the freed bus
}

// --- A missing or copied bus ---------------------------------------------------------------------

TEST(EventBusMissingTest, WithoutABusStopIsSilentAndTheRestWarns) {
    World world;
    world.Scenes().CreateScene("Main");
    TestSupport::LogCapture log;
    int calls = 0;
    EventListener listener([&](const EventParams&) { ++calls; });
    // Stopping without a bus is quiet, so code that shuts down after the bus can still
    // unsubscribe.
    EventManager::StopListening("E", listener);
    EXPECT_TRUE(log.lines.empty());

    EventManager::StartListening("E", listener);
    EventManager::TriggerEvent("E", {});
    // The connection's own attempt to listen gives the third warning, after StartListening and
    // TriggerEvent.
    EventConnection connection("E", [&](const EventParams&) { ++calls; });
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(LogKind::Warning), 3u);
    EXPECT_TRUE(log.Contains("the event 'E' is not raised", LogKind::Warning));

    // A bus created later starts empty: nothing was queued for it.
    auto* bus = world.CreateObject("Bus")->AddComponent<EventManager>();
    // Neither the earlier listener nor the unconnected connection attaches itself to the new bus,
    // so calls stays 0.
    EventManager::TriggerEvent("E", {});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus->ListenerCount("E"), 0u);
}

TEST_F(EventBusTest, CopiedBusStartsWithoutListeners) {
    EventManager::StartListening("E", Recording("x"));
    TestSupport::LogCapture log;  // the copy is a second bus: it warns and stays unregistered
    // Copying an object copies its components, but the listener list must not come along, or x
    // would be registered with two buses.
    GameObject* copy = world.Instantiate(*bus->GetGameObject());
    auto* copiedBus = copy->GetComponent<EventManager>();
    ASSERT_NE(copiedBus, nullptr);
    EXPECT_EQ(copiedBus->ListenerCount("E"), 0u);
    EXPECT_FALSE(copiedBus->HasEntry("E"));
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_TRUE(log.Contains("[SingletonComponent] Instance already set for type", LogKind::Warning));
}
