/*
 * Checks that a coroutine task can run without an object of the caller's: StartTask creates one
 * named after the task plus "_routine", runs the task on it and removes it when the task finishes
 * or throws. The tests run frames by hand and watch the recorded steps, the handle, and the object
 * through a Ref that turns empty on destruction. Unloading the object's scene ends the task early.
 */
#include "core/TaskStarter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/GameObject.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::TaskStarter;
using Platform::LogKind;
using Platform::TimedTask;

// Records one number per frame and -1 on reaching the end, so a list without -1 means the task was
// cut off. A count of 2 gives 0, 1, -1. The vector is held by reference across the waits and must
// outlive the task.
TimedTask Steps(std::vector<int>& steps, int count) {
    for (int i = 0; i < count; ++i) {
        steps.push_back(i);
        co_await Platform::WaitForFrame{};
    }
    steps.push_back(-1);  // finished
}

TimedTask Immediate(int& runs) {
    ++runs;
    co_return;
}

TimedTask ThrowAfterAFrame() {
    // The wait moves the throw into a later frame, after StartTask has returned.
    co_await Platform::WaitForFrame{};
    throw std::runtime_error("task failed");
}

class TaskStarterTest : public CoreTest::CoreFixture {};

TEST_F(TaskStarterTest, RunsOnATemporaryObjectThatRemovesItselfAtTheEnd) {
    std::vector<int> steps;
    Platform::TaskHandle handle = TaskStarter::StartTask(Steps(steps, 2), "Blink");
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(steps, std::vector<int>{0}) << "the first step runs at once";
    Platform::GameObject* object = world.FindObjectByName("Blink_routine");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), mainScene);
    EXPECT_NE(object->GetComponent<TaskStarter>(), nullptr);
    Platform::Ref<Platform::GameObject> ref(object);

    host.RunFrames(1);
    EXPECT_TRUE(ref);
    // The first frame recorded 1 and waited again. This one leaves the loop, records -1 and ends
    // the task, and the object goes within the same frame.
    host.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, -1}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskStarterTest, ATaskThatEndsAtOnceLeavesNothing) {
    int runs = 0;
    const size_t objects = world.ObjectCount();
    EXPECT_FALSE(TaskStarter::StartTask(Immediate(runs), "Quick").IsRunning());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.FindObjectByName("Quick_routine"), nullptr);
    host.RunFrames(1);
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(TaskStarterTest, UnloadingItsSceneStopsTheTaskUnfinished) {
    Platform::Scene* level = world.Scenes().CreateScene("Level");
    world.Scenes().SetActiveScene(level);
    std::vector<int> steps;
    Platform::TaskHandle handle = TaskStarter::StartTask(Steps(steps, 5), "Level Task");
    ASSERT_EQ(world.FindObjectByName("Level Task_routine")->GetScene(), level);
    host.RunFrames(1);
    world.Scenes().UnloadSceneNow(*level);
    EXPECT_FALSE(handle.IsRunning());
    host.RunFrames(5);
    // 0 ran at the start and 1 in the frame before the unload; the five frames after it add
    // nothing.
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
}

TEST_F(TaskStarterTest, RunTaskRemovesItsOwnObjectAtTheEnd) {
    Platform::GameObject* object = world.CreateObject("Host");
    auto* starter = object->AddComponent<TaskStarter>();
    Platform::Ref<Platform::GameObject> ref(object);
    std::vector<int> steps;
    // RunTask takes over the whole object it sits on, not just its component: Host is destroyed
    // when the task ends, so nothing else that is needed should live there.
    starter->RunTask(Steps(steps, 1));
    EXPECT_TRUE(ref);
    host.RunFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{0, -1}));
    EXPECT_FALSE(ref);
}

TEST_F(TaskStarterTest, AThrowingTaskIsLoggedAndItsObjectRemoved) {
    TestSupport::LogCapture log;
    TaskStarter::StartTask(ThrowAfterAFrame(), "Faulty");
    Platform::Ref<Platform::GameObject> ref(world.FindObjectByName("Faulty_routine"));
    ASSERT_TRUE(ref);
    // The exception is thrown during this frame and has to end up in the log; if it left
    // RunFrames, the test would fail.
    host.RunFrames(1);
    EXPECT_TRUE(log.Contains("task failed", LogKind::Exception));
    EXPECT_FALSE(ref);
}

TEST_F(TaskStarterTest, WithoutAnActiveSceneNothingStartsAndNothingIsLeftBehind) {
    world.Scenes().UnloadSceneNow(*mainScene);
    TestSupport::LogCapture log;
    const size_t objects = world.ObjectCount();
    std::vector<int> steps;
    EXPECT_FALSE(TaskStarter::StartTask(Steps(steps, 1), "Orphan").IsRunning());
    EXPECT_TRUE(log.Contains("no active scene", LogKind::Error));
    // The coroutine was created by the call to Steps, but its body never ran: a task does not
    // begin until it is started on an object.
    EXPECT_TRUE(steps.empty());
    host.RunFrames(1);
    EXPECT_EQ(world.ObjectCount(), objects);
}

}  // namespace
