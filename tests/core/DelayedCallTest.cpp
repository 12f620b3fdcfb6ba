/*
 * Checks when a delayed call runs, what can cancel it and what it leaves behind. DelayedCall
 * creates a temporary object in the active scene to carry the wait, so the call outlives the
 * object that asked for it but is lost with the scene. Recorded actions note their name and the
 * game time, and the host's fixed frame time makes those times repeatable. Nothing runs until the
 * tests advance the host.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Utilities.h"
#include "platform/Time.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Utilities::Utilities;
using Platform::LogKind;

// Must match the name DelayedCall gives its temporary object, as the tests find that object by
// name.
constexpr const char* kRoutineName = "Delayed Call_routine";

class DelayedCallTest : public CoreTest::CoreFixture {
protected:
    std::vector<std::string> calls;
    std::vector<float> callTimes;

    // The returned action writes into the fixture through this, so it must not run after the test
    // ends; the name is captured by value.
    std::function<void()> Record(std::string name) {
        return [this, name] {
            calls.push_back(name);
            callTimes.push_back(Platform::Time::TimeSinceStart());
        };
    }
};

TEST_F(DelayedCallTest, ZeroDelayRunsOnTheNextFrameNotAtOnce) {
    host.RunFrames(1);
    Utilities::DelayedCall(0.0f, Record("a"));
    // A negative delay behaves like zero: both calls wait for the next frame and keep their order.
    Utilities::DelayedCall(-1.0f, Record("b"));
    EXPECT_TRUE(calls.empty());
    host.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    host.RunFrames(5);
    EXPECT_EQ(calls.size(), 2u) << "each call runs once";
}

TEST_F(DelayedCallTest, CallsRunInTheOrderTheyFallDue) {
    // Scheduled first but due last, so the expected order can only come from the delays.
    Utilities::DelayedCall(0.5f, Record("late"));
    Utilities::DelayedCall(0.2f, Record("early"));
    RunSeconds(1.0f);
    ASSERT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    // A call runs on the first frame at or after its due time, so it may be up to one frame (about
    // 0.017 s) late. The 0.0001 absorbs float rounding; the lower bounds below rule out running
    // early.
    EXPECT_NEAR(callTimes[0], 0.2f, CoreTest::kFrame + 1e-4f);
    EXPECT_NEAR(callTimes[1], 0.5f, CoreTest::kFrame + 1e-4f);
    EXPECT_GE(callTimes[0], 0.2f - 1e-4f);
    EXPECT_GE(callTimes[1], 0.5f - 1e-4f);
}

TEST_F(DelayedCallTest, OutlivesTheObjectThatScheduledIt) {
    struct Scheduler final : Platform::ObjectBehaviour {
        std::function<void()> action;
        void OnStart() override { Corvane::Core::Utilities::Utilities::DelayedCall(1.0f, action); }
    };
    Platform::GameObject* object = world.CreateObject("Scheduler");
    object->AddComponent<Scheduler>()->action = Record("a");
    host.RunFrames(1);  // OnStart schedules the call
    const float scheduledAt = Platform::Time::TimeSinceStart();
    const Platform::Ref<Platform::GameObject> ref(object);
    // Removes the scheduler at 0.1 s, well before its call is due at 1 s. The 0.2 s run is 12
    // frames, enough for the object to be gone while the call is still waiting.
    world.Destroy(object, 0.1f);
    RunSeconds(0.2f);
    ASSERT_FALSE(ref);
    EXPECT_TRUE(calls.empty());
    RunSeconds(1.0f);
    ASSERT_EQ(calls.size(), 1u);
    // Measured from the frame that scheduled it, since the clock had already moved by then.
    EXPECT_NEAR(callTimes[0] - scheduledAt, 1.0f, CoreTest::kFrame + 1e-4f);
}

TEST_F(DelayedCallTest, RunsFromATemporaryObjectThatRemovesItself) {
    Utilities::DelayedCall(0.1f, Record("a"));
    Platform::GameObject* routine = world.FindObjectByName(kRoutineName);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->GetScene(), mainScene);
    Platform::Ref<Platform::GameObject> ref(routine);
    RunSeconds(0.2f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.FindObjectByName(kRoutineName), nullptr);
}

TEST_F(DelayedCallTest, CallScheduledInALevelSceneNeverRunsOnceThatSceneIsUnloaded) {
    // Scheduled while Main is active, so its object lives there and survives the unloading of
    // Level.
    Utilities::DelayedCall(0.5f, Record("main"));
    Platform::Scene* level = world.Scenes().CreateScene("Level");
    ASSERT_TRUE(world.Scenes().SetActiveScene(level));
    Utilities::DelayedCall(0.5f, Record("level"));
    Utilities::DelayedCall(0.0f, Record("level, before the unload"));
    // One frame lets the zero-delay call finish before the unload; the 0.5 s call in the same
    // scene is still waiting and is lost.
    host.RunFrames(1);
    world.Scenes().UnloadSceneAsync(level);
    RunSeconds(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"level, before the unload", "main"}));
}

TEST_F(DelayedCallTest, ThrowingActionIsLoggedAndLeavesNothingBehind) {
    TestSupport::LogCapture log;
    Utilities::DelayedCall(0.0f, [] { throw std::runtime_error("delayed failure"); });
    // Due on the same frame as the throwing call, to show that the exception does not stop other
    // calls.
    Utilities::DelayedCall(0.0f, Record("after"));
    host.RunFrames(2);
    EXPECT_TRUE(log.Contains("delayed failure", LogKind::Exception));
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_EQ(world.FindObjectByName(kRoutineName), nullptr);
}

TEST_F(DelayedCallTest, WithoutAnActiveSceneTheCallIsLoggedAndDropped) {
    world.Scenes().UnloadSceneNow(*mainScene);
    ASSERT_EQ(world.Scenes().GetActiveScene(), nullptr);
    TestSupport::LogCapture log;
    // Counted after the unload and before the call, so an equal count later shows that the dropped
    // call left no object.
    const size_t objects = world.ObjectCount();
    Utilities::DelayedCall(0.0f, Record("a"));
    EXPECT_TRUE(log.Contains("no active scene", LogKind::Error));
    host.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.ObjectCount(), objects);
}

}  // namespace
