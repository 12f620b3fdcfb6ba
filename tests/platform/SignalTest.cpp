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
    ConnectionId removed = 0;
    signal.Connect([&] {
        ++first;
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
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signals, ScopedConnectionsEndThemselvesAndCopiesStartEmpty) {
    Signal<> signal;
    int calls = 0;
    {
        ScopedConnection scoped(signal, signal.Connect([&] { ++calls; }));
        EXPECT_TRUE(scoped.Connected());
        ScopedConnection moved = std::move(scoped);
        EXPECT_FALSE(scoped.Connected());
        signal.Invoke();
    }
    signal.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.Empty());
    signal.Connect([&] { ++calls; });
    Signal<> copy(signal);
    EXPECT_TRUE(copy.Empty());
}

TEST(Signals, ASignalDestroyedByItsOwnCallbackFinishesDelivery) {
    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    signal->Connect([&] {
        ++calls;
        signal.reset();
    });
    signal->Connect([&] { ++calls; });
    Signal<>* raw = signal.get();
    raw->Invoke();
    EXPECT_EQ(calls, 2);
}

}  // namespace
