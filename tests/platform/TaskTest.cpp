// TimedTask: when each kind of wait resumes, nesting, stopping, ownership and errors.

#include <stdexcept>

#include "platform/EngineTestSupport.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// Gives each test an owner that has already started, with an empty journal, between frame 1 and
// frame 2. The probe's action keeps the name of the latest hook in lastHook, which lets a test
// tell at which stage of the frame a task resumed.
class Tasks : public EngineFixture {
protected:
    Tasks() {
        owner = AddProbe(*world.CreateObject("Owner"), "owner",
                         [this](Probe&, const std::string& hook) { lastHook = hook; });
        host.RunFrames(1);  // the owner is started; frame 1 is over
        Events().clear();
    }
    Probe* owner = nullptr;
    std::string lastHook;
};

// Writes where it resumed: the frame and the last hook the owner saw before.
TimedTask Resumes(std::function<TimedTask()> waitOnce, std::string* lastHook, int64_t* frame) {
    // The wait runs as a nested task. The outer one resumes right after the nested one ends, so
    // the frame and hook recorded below are those at which the wait itself came due.
    co_await waitOnce();
    *frame = Time::FrameCount();
    // Read through the pointer at the moment of resuming, so it names the last hook before that
    // point and not the one current when the task was started.
    Note("resumed after " + *lastHook);
}

// These overloads wrap each kind of wait in a TimedTask so that one table can hold them all as the
// same function type. The wait is taken by value, which keeps it in the coroutine frame while the
// task is suspended.
TimedTask Await(WaitForFrame w) {
    co_await w;
}
TimedTask Await(WaitForPhysicsStep w) {
    co_await w;
}
TimedTask Await(WaitForEndOfFrame w) {
    co_await w;
}
TimedTask Await(WaitForSeconds w) {
    co_await w;
}
TimedTask Await(WaitForRealSeconds w) {
    co_await w;
}
TimedTask Await(WaitUntil w) {
    co_await w;
}

// The first note comes before any wait, so it is written inside StartTask. A count of n needs n -
// 1 frames to finish, and a count of 1 ends without suspending. The name is a by-value parameter,
// so the coroutine frame owns it across waits.
TimedTask Steps(std::string name, int count) {
    Note(name + ":1");
    for (int i = 2; i <= count; ++i) {
        co_await WaitForFrame{};
        Note(name + ":" + std::to_string(i));
    }
}

TEST_F(Tasks, FirstStepRunsAtOnceUpToTheFirstWait) {
    TaskHandle handle = owner->StartTask(Steps("t", 3));
    EXPECT_EQ(Events(), (Journal{"t:1"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(world.Tasks().RunningCount(), 1u);
    host.RunFrames(1);
    EXPECT_EQ(Only("t:"), (Journal{"t:1", "t:2"}));
    // Only the first of these two frames has work to do. After the third note the loop is over and
    // the task ends in that same step, without another wait.
    host.RunFrames(2);
    EXPECT_EQ(Only("t:"), (Journal{"t:1", "t:2", "t:3"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, ATaskThatEndsInItsFirstStepGivesAnEmptyHandle) {
    TaskHandle handle = owner->StartTask(Steps("t", 1));
    EXPECT_EQ(Events(), (Journal{"t:1"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(TaskHandle{}.IsRunning());
}

struct WaitCase {
    const char* name;
    std::function<TimedTask()> wait;
    float frameSeconds;
    float timeScale;
    // A value of -1 means the wait must not end within the frames the test runs.
    int64_t resumeFrame;  // started between frame 1 and frame 2
    const char* afterHook;
};

TEST_F(Tasks, EachKindOfWaitResumesAtItsStageWhenDue) {
    // Worked example: 0.1 game seconds at 0.02 s a frame takes five frames, and counting from
    // frame 2 that is frame 6. At half speed each frame adds 0.01 s, so it takes ten frames and
    // ends in frame 11. Real seconds ignore the time scale and end in frame 6 even while paused.
    // Zero, negative or already met waits still last until the next frame.
    const WaitCase cases[] = {
        {"frame", [] { return Await(WaitForFrame{}); }, 0.02f, 1.0f, 2, "update"},
        {"physics step", [] { return Await(WaitForPhysicsStep{}); }, 0.02f, 1.0f, 2, "physics"},
        {"physics step, short frames", [] { return Await(WaitForPhysicsStep{}); }, 0.008f, 1.0f, 3,
         "physics"},
        {"end of frame", [] { return Await(WaitForEndOfFrame{}); }, 0.02f, 1.0f, 2, "afterupdate"},
        {"0.1 game seconds", [] { return Await(WaitForSeconds{0.1f}); }, 0.02f, 1.0f, 6, "update"},
        {"0.1 game seconds at half speed", [] { return Await(WaitForSeconds{0.1f}); }, 0.02f, 0.5f, 11,
         "update"},
        {"0.1 game seconds while paused", [] { return Await(WaitForSeconds{0.1f}); }, 0.02f, 0.0f, -1, ""},
        {"0.1 real seconds at half speed", [] { return Await(WaitForRealSeconds{0.1f}); }, 0.02f, 0.5f, 6,
         "update"},
        {"0.1 real seconds while paused", [] { return Await(WaitForRealSeconds{0.1f}); }, 0.02f, 0.0f, 6,
         "update"},
        {"no seconds", [] { return Await(WaitForSeconds{0.0f}); }, 0.02f, 1.0f, 2, "update"},
        {"negative seconds", [] { return Await(WaitForSeconds{-1.0f}); }, 0.02f, 1.0f, 2, "update"},
        {"until frame 4", [] { return Await(WaitUntil{[] { return Time::FrameCount() >= 4; }}); }, 0.02f,
         1.0f, 4, "update"},
        {"until, already true", [] { return Await(WaitUntil{[] { return true; }}); }, 0.02f, 1.0f, 2,
         "update"},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world and host of its own, so resumeFrame counts from that world's
        // first frame and nothing is carried over from the previous case's tasks.
        World local;
        local.Scenes().CreateScene("Main");
        GameObject* object = local.CreateObject("Owner");
        std::string last;
        Probe* probe =
            object->AddComponent<Probe>("o", [&](Probe&, const std::string& hook) { last = hook; });
        Time::SetTimeScale(c.timeScale);
        HeadlessHost run(local, c.frameSeconds);
        run.RunFrames(1);
        Events().clear();
        // Stays -1 when the task does not resume, so the same comparison below also covers the
        // paused case.
        int64_t frame = -1;
        TaskHandle handle = probe->StartTask(Resumes(c.wait, &last, &frame));
        EXPECT_TRUE(handle);
        // These frames run up to frame 13, past the latest expected resume in frame 11. That makes
        // them long enough to show that the paused wait really does not end.
        run.RunFrames(12);
        EXPECT_EQ(frame, c.resumeFrame);
        // Skipped for the paused case, where nothing was noted and the task is still waiting.
        if (c.resumeFrame > 0) {
            EXPECT_EQ(Only("resumed"), (Journal{std::string("resumed after ") + c.afterHook}));
            EXPECT_FALSE(handle);
        }
    }
}

TEST_F(Tasks, WaitsStartedInsideAFrameCountFromTheNextOne) {
    int64_t frameResumed = -1;
    int64_t endOfFrameResumed = -1;
    bool started = false;
    // Replaces the action set by the fixture, so it has to keep lastHook up to date itself. The
    // started flag limits the two tasks to the first update, since otherwise every frame would
    // start another pair and overwrite the results.
    owner->action = [&](Probe& self, const std::string& hook) {
        lastHook = hook;
        if (hook != "update" || started) return;
        started = true;
        self.StartTask(Resumes([] { return Await(WaitForFrame{}); }, &lastHook, &frameResumed));
        self.StartTask(Resumes([] { return Await(WaitForEndOfFrame{}); }, &lastHook, &endOfFrameResumed));
    };
    host.RunFrames(1);  // frame 2
    EXPECT_EQ(frameResumed, -1) << "a frame wait started during a frame is not due in that frame";
    EXPECT_EQ(endOfFrameResumed, 2) << "the end of the frame in which it was started";
    host.RunFrames(1);
    EXPECT_EQ(frameResumed, 3);
}

TEST_F(Tasks, APhysicsWaitStartedInsideAStepResumesAfterTheNextStep) {
    Time::SetFixedDeltaTime(0.01f);  // two steps a frame
    std::vector<int64_t> resumedAtStep;
    bool started = false;
    owner->action = [&](Probe& self, const std::string& hook) {
        if (hook != "physics" || started) return;
        started = true;
        // The vector is passed as a parameter and not captured. Parameters are kept in the
        // coroutine frame, while captures live in the lambda object, a temporary that is gone by
        // the time the task resumes. The reference itself stays valid because the vector belongs
        // to the test body.
        self.StartTask([](std::vector<int64_t>& out) -> TimedTask {
            out.push_back(Time::PhysicsStepCount());
            co_await WaitForPhysicsStep{};
            out.push_back(Time::PhysicsStepCount());
        }(resumedAtStep));
    };
    host.RunFrames(1);
    // Both entries must be there after a single frame, so the wait begun in the first physics step
    // ended after the second step of that same frame. A fatal check is used because the next line
    // indexes the vector.
    ASSERT_EQ(resumedAtStep.size(), 2u);
    EXPECT_EQ(resumedAtStep[1], resumedAtStep[0] + 1);
}

TEST_F(Tasks, SecondsWaitsResumeInTheOrderTheyFallDue) {
    // The tasks start with the longest wait first, so the expected order can only come from the
    // due times and not from the order of starting.
    owner->StartTask([]() -> TimedTask {
        co_await WaitForSeconds{0.5f};
        Note("0.5");
    }());
    owner->StartTask([]() -> TimedTask {
        co_await WaitForSeconds{0.2f};
        Note("0.2");
    }());
    // Both due within the same (long) frame: the earlier one goes first.
    owner->StartTask([]() -> TimedTask {
        co_await WaitForSeconds{0.03f};
        Note("0.03");
    }());
    owner->StartTask([]() -> TimedTask {
        co_await WaitForSeconds{0.025f};
        Note("0.025");
    }());
    // At 0.04 s a frame, 0.025 and 0.03 both fall due in the first frame. 0.2 follows in the fifth
    // and 0.5 in the thirteenth, well inside the twenty frames run here.
    HeadlessHost slow(world, 0.04f);
    slow.RunFrames(20);
    EXPECT_EQ(Only("0."), (Journal{"0.025", "0.03", "0.2", "0.5"}));
}

// --- Nesting -------------------------------------------------------------------------------------

TimedTask Inner(std::string name, int waits) {
    // With waits at 0 both notes are written in one go and the task ends without suspending, which
    // is the case the "instant" call relies on.
    Note(name + ":begin");
    for (int i = 0; i < waits; ++i)
        co_await WaitForFrame{};
    Note(name + ":end");
}

// Covers three shapes of nesting in turn: a nested task that waits, one that ends at once, and one
// that itself awaits a third. The test below counts frames against these waits, one for "inner"
// and two for "deep", so changing them changes its expectations.
TimedTask Outer() {
    Note("outer:begin");
    co_await Inner("inner", 1);
    Note("outer:after inner");
    co_await Inner("instant", 0);
    Note("outer:after instant");
    co_await []() -> TimedTask {
        Note("middle:begin");
        co_await Inner("deep", 2);
        Note("middle:end");
    }();
    Note("outer:end");
}

TEST_F(Tasks, ANestedTaskRunsAtOnceAndTheOuterResumesRightAfterItEnds) {
    TaskHandle handle = owner->StartTask(Outer());
    EXPECT_EQ(Events(), (Journal{"outer:begin", "inner:begin"}));
    host.RunFrames(1);
    // One frame carries the outer task a long way: "inner" ends, "instant" runs through
    // completely, and the chain stops only at the first wait inside "deep".
    EXPECT_EQ(Without("owner:"),
              (Journal{"outer:begin", "inner:begin", "inner:end", "outer:after inner", "instant:begin",
                       "instant:end", "outer:after instant", "middle:begin", "deep:begin"}));
    host.RunFrames(1);
    // "deep" has two waits, so this frame only moves it from the first to the second and no new
    // note appears.
    EXPECT_EQ(Without("owner:").back(), "deep:begin");
    EXPECT_TRUE(handle);
    host.RunFrames(1);
    EXPECT_EQ(Only("deep:end").size(), 1u);
    // When "deep" ends, the middle and outer tasks finish in the same frame, with no extra frame
    // for each level.
    EXPECT_EQ(Without("owner:").back(), "outer:end");
    EXPECT_FALSE(handle);
}

TEST_F(Tasks, StoppingTheOuterTaskStopsTheNestedOne) {
    TaskHandle handle = owner->StartTask(Outer());
    // The outer task is suspended on "inner", which is itself waiting for a frame. If only the
    // outer one were stopped, "inner:end" would turn up in the frames below.
    handle.Stop();
    EXPECT_FALSE(handle);
    host.RunFrames(5);
    EXPECT_EQ(Without("owner:"), (Journal{"outer:begin", "inner:begin"}));
}

// --- Stopping ------------------------------------------------------------------------------------

TEST_F(Tasks, AHandleStopsItsTaskAndOnlyItsTask) {
    TaskHandle a = owner->StartTask(Steps("a", 10));
    TaskHandle b = owner->StartTask(Steps("b", 10));
    host.RunFrames(1);
    a.Stop();
    owner->StopTask(a);  // twice is harmless
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    host.RunFrames(2);
    EXPECT_EQ(Only("a:"), (Journal{"a:1", "a:2"}));
    // One note from the start plus one for each of the three frames. Stopping the other task cost
    // this one nothing.
    EXPECT_EQ(Only("b:").size(), 4u);
    owner->StopTask(b);
    EXPECT_FALSE(b);
}

TEST_F(Tasks, AnOldHandleDoesNotStopANewTaskInTheSameSlot) {
    TaskHandle old = owner->StartTask(Steps("old", 2));
    host.RunFrames(1);
    // The first task has to be over before the next one starts, otherwise its slot could not be
    // reused and the test would prove nothing.
    ASSERT_FALSE(old);
    TaskHandle fresh = owner->StartTask(Steps("fresh", 5));
    // Stopping through an outdated handle must have no effect, so a handle has to identify the
    // task itself and not just the place where it is stored.
    old.Stop();
    EXPECT_TRUE(fresh);
    host.RunFrames(1);
    EXPECT_EQ(Only("fresh:").size(), 2u);
}

TEST_F(Tasks, ATaskCanStopItselfAndEndsAtItsNextWait) {
    // Declared before the task starts because the task receives its address. The task waits a
    // frame before using it, so the assignment from StartTask is done by the time Stop is called.
    TaskHandle handle;
    handle = owner->StartTask([](TaskHandle* self) -> TimedTask {
        co_await WaitForFrame{};
        // Stopping a task from within its own step cannot cut that step short. The code below
        // still runs, and the task ends when it reaches the next co_await.
        self->Stop();
        Note("ran on to the wait");
        co_await WaitForFrame{};
        Note("never");
    }(&handle));
    host.RunFrames(3);
    EXPECT_EQ(Only("ran on"), (Journal{"ran on to the wait"}));
    EXPECT_TRUE(Only("never").empty());
    EXPECT_FALSE(handle);
}

struct OwnerCase {
    const char* name;
    std::function<void(World&, Probe&)> act;
};

TEST_F(Tasks, TasksStopWhenTheirOwnerStopsRunning) {
    const OwnerCase cases[] = {
        {"behaviour disabled", [](World&, Probe& p) { p.SetEnabled(false); }},
        {"object deactivated", [](World&, Probe& p) { p.GetGameObject()->SetActive(false); }},
        {"parent deactivated",
         [](World&, Probe& p) { p.GetTransform()->Parent()->GetGameObject()->SetActive(false); }},
        {"behaviour destroyed", [](World& w, Probe& p) { w.Destroy(&p); }},
        {"object destroyed", [](World& w, Probe& p) { w.Destroy(p.GetGameObject()); }},
        {"parent destroyed",
         [](World& w, Probe& p) { w.Destroy(p.GetTransform()->Parent()->GetGameObject()); }},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = world.CreateObject("Parent");
        Probe* probe = AddProbe(*world.CreateObject("Child", parent->GetTransform()), "p");
        // Some of the cases destroy the probe or its parent. These references tell afterwards
        // whether the objects are still there, which the raw pointers cannot.
        Ref<GameObject> parentRef(parent);
        Ref<Probe> probeRef(probe);
        host.RunFrames(1);
        Events().clear();
        TaskHandle handle = probe->StartTask(Steps("t", 100));
        c.act(world, *probe);
        // Checked before another frame runs: the task has to stop during the call that stops its
        // owner.
        EXPECT_FALSE(handle);
        // Coming back does not bring the task back.
        if (probeRef) {
            // Reached only if the probe survived. The parent is alive too in that case, since
            // destroying the parent would have taken the child with it. All three switches are
            // turned on so that whichever one the case turned off is restored.
            probe->SetEnabled(true);
            probe->GetGameObject()->SetActive(true);
            parent->SetActive(true);
        }
        host.RunFrames(3);
        EXPECT_EQ(Only("t:"), (Journal{"t:1"}));
        world.Destroy(parentRef.Get());
        host.RunFrames(1);
    }
}

TEST_F(Tasks, ATaskThatDestroysItsOwnerRunsOnToItsNextWaitOnly) {
    owner->StartTask([](Probe* self) -> TimedTask {
        co_await WaitForFrame{};
        // Destroying the owner stops this task while it is executing. The probe must stay readable
        // until the step is over, because the next line still uses its id.
        World::Current()->Destroy(self->GetGameObject());
        Note("still in the step: " + self->id);
        co_await WaitForFrame{};
        Note("never");
    }(owner));
    host.RunFrames(3);
    EXPECT_EQ(Only("still"), (Journal{"still in the step: owner"}));
    EXPECT_TRUE(Only("never").empty());
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, StartingOnABehaviourThatIsNotRunningIsRefused) {
    TestSupport::LogCapture log;
    bool ran = false;
    // The flag is set ahead of the first wait, so even a single step of a refused task would be
    // noticed.
    auto body = [](bool* flag) -> TimedTask {
        *flag = true;
        co_await WaitForFrame{};
    };
    owner->SetEnabled(false);
    EXPECT_FALSE(owner->StartTask(body(&ran)));
    // The behaviour is enabled again so that the second refusal comes from the inactive object
    // alone. Each refusal logs one warning, which makes two.
    owner->SetEnabled(true);
    owner->GetGameObject()->SetActive(false);
    EXPECT_FALSE(owner->StartTask(body(&ran)));
    EXPECT_FALSE(ran) << "a refused task never runs a step";
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    EXPECT_EQ(log.Count(LogKind::Warning), 2u);
    EXPECT_TRUE(log.Contains("Owner"));
    EXPECT_FALSE(owner->StartTask(TimedTask{})) << "an empty task is ignored";
}

// --- Errors --------------------------------------------------------------------------------------

TEST_F(Tasks, AnExceptionEndsOnlyThatTaskAndIsLoggedAsAnException) {
    TestSupport::LogCapture log;
    TaskHandle failing = owner->StartTask([]() -> TimedTask {
        co_await WaitForFrame{};
        throw std::runtime_error("boom in a task");
        co_return;
    }());
    owner->StartTask(Steps("healthy", 4));
    host.RunFrames(3);
    EXPECT_FALSE(failing);
    EXPECT_EQ(log.Count(LogKind::Exception), 1u);
    ASSERT_TRUE(log.Contains("boom in a task", LogKind::Exception));
    // Looks at the last captured line, so the exception must be the latest thing logged. The fatal
    // check above ensures that there is at least one line.
    EXPECT_NE(log.lines.back().stackTrace.find("Owner"), std::string::npos) << "the trace names the owner";
    EXPECT_EQ(Only("healthy:").size(), 4u);
    EXPECT_EQ(Only("owner:update").size(), 3u) << "the owner keeps running";
}

TEST_F(Tasks, AnExceptionInTheFirstStepIsLoggedAndGivesAnEmptyHandle) {
    TestSupport::LogCapture log;
    TaskHandle handle = owner->StartTask([]() -> TimedTask {
        // The co_return after this line is not reached, but it is what makes the lambda a
        // coroutine. Without it the exception would leave the lambda call itself, before StartTask
        // was entered.
        throw std::logic_error("at once");
        co_return;
    }());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("at once", LogKind::Exception));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, ANestedTaskThatThrowsEndsAloneAndItsParentCarriesOn) {
    TestSupport::LogCapture log;
    TaskHandle handle = owner->StartTask([]() -> TimedTask {
        Note("parent:begin");
        // The failure is logged but not passed on to the awaiting task: this co_await returns as
        // if the nested task had ended normally. A parent that depends on the result has to check
        // for it in some other way.
        co_await []() -> TimedTask {
            co_await WaitForFrame{};
            throw std::runtime_error("nested failure");
            co_return;
        }();
        Note("parent:after nested");
        co_await WaitForFrame{};
        Note("parent:end");
    }());
    host.RunFrames(1);
    EXPECT_TRUE(log.Contains("nested failure", LogKind::Exception));
    EXPECT_EQ(Only("parent:"), (Journal{"parent:begin", "parent:after nested"}));
    EXPECT_TRUE(handle);
    host.RunFrames(1);
    EXPECT_EQ(Only("parent:").back(), "parent:end");
}

TEST_F(Tasks, AConditionThatThrowsEndsItsTask) {
    TestSupport::LogCapture log;
    TaskHandle handle = owner->StartTask([]() -> TimedTask {
        // A condition that throws counts neither as met nor as still pending. The task is ended,
        // so the note below is not written and the condition is not tried again.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
        Note("resumed as if the condition held");
    }());
    host.RunFrames(2);
    EXPECT_TRUE(log.Contains("bad condition", LogKind::Exception));
    EXPECT_TRUE(Only("resumed").empty());
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(Tasks, SuspendedTasksAreReleasedWithTheirWorld) {
    // Leak checking (ASan) would catch frames, nested ones included, that are never destroyed.
    auto local = std::make_unique<World>();
    local->Scenes().CreateScene("Main");
    Probe* probe = AddProbe(*local->CreateObject("O"), "o");
    // This task is suspended with a nested one waiting inside it, so the world has to release two
    // coroutine frames for it. The next task adds a plain, unnested frame.
    probe->StartTask(Outer());
    probe->StartTask(Steps("s", 100));
    local.reset();
    SUCCEED();
}

}  // namespace

namespace {

class TasksFromHooks : public EngineFixture {};

TEST_F(TasksFromHooks, StartingFromTheEnableHookWorksAndFromTheDisableHookIsRefused) {
    TestSupport::LogCapture log;
    TaskHandle fromEnable;
    TaskHandle fromDisable;
    // The enable hook already runs inside AddProbe, so both handles are declared beforehand and
    // captured by reference.
    Probe* probe = AddProbe(*world.CreateObject("O"), "o", [&](Probe& self, const std::string& hook) {
        if (hook == "enable") fromEnable = self.StartTask(Steps("enable-task", 100));
        // By the time this hook runs the behaviour no longer counts as running. The start is
        // refused, the handle stays empty, and this gives the single warning expected below.
        if (hook == "disable") fromDisable = self.StartTask(Steps("disable-task", 100));
    });
    EXPECT_TRUE(fromEnable);
    host.RunFrames(2);
    EXPECT_EQ(Only("enable-task:").size(), 3u);
    probe->SetEnabled(false);
    EXPECT_FALSE(fromEnable);
    EXPECT_FALSE(fromDisable);
    EXPECT_TRUE(Only("disable-task:").empty());
    EXPECT_EQ(log.Count(LogKind::Warning), 1u);
}

}  // namespace

namespace {

class TaskConditions : public EngineFixture {};

TEST_F(TaskConditions, AConditionThatStopsItsOwnTaskIsSafe) {
    // The condition deactivates its owner (and so stops its own task) while it is being checked.
    for (bool alsoThrow : {false, true}) {
        SCOPED_TRACE(alsoThrow ? "then throws" : "then holds");
        TestSupport::LogCapture log;
        GameObject* object = world.CreateObject("O");
        Probe* probe = AddProbe(*object, "o");
        TaskHandle handle = probe->StartTask([](GameObject* self, bool fail) -> TimedTask {
            co_await WaitUntil{[self, fail]() -> bool {
                // This stops the task whose condition is on the call stack, so the condition and
                // the coroutine frame must not be released until the call has returned.
                self->SetActive(false);
                if (fail) throw std::runtime_error("after stopping");
                return true;
            }};
            Note("resumed");
        }(object, alsoThrow));
        host.RunFrames(3);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(Only("resumed").empty());
        // The task was stopped from inside its own check and then either held or threw. It must be
        // taken off the running count exactly once in both cases.
        EXPECT_EQ(world.Tasks().RunningCount(), 0u);
        world.Destroy(object);
    }
    // The scheduler's books still balance: new tasks run and end normally.
    Probe* fresh = AddProbe(*world.CreateObject("Fresh"), "fresh");
    fresh->StartTask(Steps("after", 2));
    host.RunFrames(1);
    EXPECT_EQ(Only("after:").size(), 2u);
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

}  // namespace
