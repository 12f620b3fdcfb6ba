// Callback lists: delivery is synchronous, changes during delivery count from the next call, and
// scoped connections end themselves.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Signal.h"

using namespace Platform;

namespace {

TEST(Signals, DeliveryIsSynchronousAndInConnectionOrder) {
    Signal<int> signal;
    std::vector<std::string> calls;
    signal.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    signal.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"})) << "every callback has run when Invoke returns";
}

TEST(Signals, ChangesDuringDeliveryCountFromTheNextCall) {
    Signal<> signal;
    int first = 0;
    int added = 0;
    // Holds 0 until the second Connect fills it in. The first callback captures it by reference
    // because the connection it will remove does not exist yet, and it reads the id only once
    // Invoke runs.
    ConnectionId removed = 0;
    signal.Connect([&] {
        ++first;
        // The guard limits the changes to the first delivery. Without it the second Invoke would
        // add another callback and the final count would be off.
        if (first == 1) {
            signal.Connect([&] { ++added; });
            signal.Disconnect(removed);
        }
    });
    int removedCalls = 0;
    removed = signal.Connect([&] { ++removedCalls; });
    signal.Invoke();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(removedCalls, 1) << "a callback removed during delivery still gets this call";
    signal.Invoke();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removedCalls, 1);
    // Two connected at the start, one added and one removed, leaves two.
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signals, ScopedConnectionsEndThemselvesAndCopiesStartEmpty) {
    Signal<> signal;
    int calls = 0;
    {
        ScopedConnection scoped(signal, signal.Connect([&] { ++calls; }));
        EXPECT_TRUE(scoped.Connected());
        // The move must empty the source. Both objects end with this block, and only one of them
        // may own the connection.
        ScopedConnection moved = std::move(scoped);
        EXPECT_FALSE(scoped.Connected());
        signal.Invoke();
    }
    signal.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.Empty());
    signal.Connect([&] { ++calls; });
    // The source has one live callback here, so an empty copy shows that callbacks are not carried
    // over.
    Signal<> copy(signal);
    EXPECT_TRUE(copy.Empty());
}

TEST(Signals, ASignalDestroyedByItsOwnCallbackFinishesDelivery) {
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    // This callback frees the signal while Invoke is still on the stack. Delivery therefore cannot
    // rely on the signal's own members after a callback returns, yet the second callback must
    // still run, which brings calls to 2.
    signal->Connect([&] {
        ++calls;
        signal.reset();
    });
    signal->Connect([&] { ++calls; });
    Signal<>* raw = signal.get();
    raw->Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Signals, AScopedConnectionMayOutliveItsSignal) {
    ScopedConnection scoped;
    {
        Signal<> signal;
        scoped = ScopedConnection(signal, signal.Connect([] {}));
        EXPECT_TRUE(scoped.Connected());
    }
    EXPECT_FALSE(scoped.Connected()) << "the signal is gone";
    scoped.Reset();  // nothing left to end; must not touch the freed signal
}

TEST(Signals, AConnectionToTheOriginalDoesNotFollowACopyOrReachAReplacement) {
    auto original = std::make_unique<Signal<>>();
    int calls = 0;
    ScopedConnection scoped(*original, original->Connect([&] { ++calls; }));
    Signal<> copy(*original);
    // This is the first connection on the copy, just as the scoped one was the first on the
    // original. If a dead connection were ended by its id alone, it could hit this one, which is
    // why the copy is invoked after Reset.
    const ConnectionId kept = copy.Connect([&] { ++calls; });
    EXPECT_NE(kept, 0u);
    original.reset();
    EXPECT_FALSE(scoped.Connected()) << "the copy has its own life";
    scoped.Reset();
    copy.Invoke();
    EXPECT_EQ(calls, 1) << "ending the dead connection left the copy's own alone";
}

TEST(Signals, AConnectionListEndsEveryConnectionOnClearAndOnDestruction) {
    Signal<int> numbers;
    Signal<> ticks;
    int sum = 0;
    int tickCount = 0;
    {
        ConnectionList list;
        list.Connect(numbers, [&](int v) { sum += v; });
        list.Connect(ticks, [&] { ++tickCount; });
        EXPECT_EQ(list.Count(), 2u);
        numbers.Invoke(2);
        ticks.Invoke();
        list.Clear();
        EXPECT_TRUE(numbers.Empty());
        EXPECT_TRUE(ticks.Empty());
        // The list stays usable after Clear. This connection is the one left for the list's
        // destructor to end, so the sum stops at 2 + 3 = 5 and the later 100 is not added.
        list.Connect(numbers, [&](int v) { sum += v; });
        ConnectionList copied(list);
        EXPECT_TRUE(copied.Empty()) << "a copied subscriber starts unsubscribed";
        numbers.Invoke(3);
    }
    numbers.Invoke(100);
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(tickCount, 1);
    EXPECT_TRUE(numbers.Empty());
}

TEST(Signals, AConnectionListMayOutliveTheSignalsItListensTo) {
    ConnectionList list;
    {
        Signal<> shortLived;
        list.Connect(shortLived, [] {});
    }
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
