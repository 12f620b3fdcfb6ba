// Which hooks run, in which order, at which stage of the frame.

#include <algorithm>

#include "platform/Camera.h"
#include "platform/EngineTestSupport.h"
#include "platform/Json.h"
#include "platform/TimedTask.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// The tests build objects or load scenes, drive the world with the host and compare the shared
// journal with an exact list of hooks. Hooks caused by SetActive, SetEnabled or Destroy are
// expected before the call returns, while start, physics and update lines need a frame. Most tests
// clear the journal just before the part they measure, so moving a clear changes what is compared.
// Later tests also put a frame system, waiting tasks and the clock into the same picture.
class LifecycleOrder : public EngineFixture {};

TEST_F(LifecycleOrder, AddingToActiveObjectRunsCreateAndEnableBeforeReturningAndStartsBeforeFirstStep) {
    GameObject* object = world.CreateObject("A");
    AddProbe(*object, "a");
    EXPECT_EQ(Events(), (Journal{"a:create", "a:enable"}));
    // Frame 1 has a physics step, but an unstarted behaviour takes no step: it starts first.
    host.RunFrames(2);
    // Start, update and afterupdate after the enable are frame 1; the physics line opens frame 2.
    EXPECT_EQ(Events(), (Journal{"a:create", "a:enable", "a:start", "a:update", "a:afterupdate", "a:physics",
                                 "a:update", "a:afterupdate"}));
}

// onActivate holds the lines written inside SetActive(true) and afterFrame those of the one frame
// that follows. The enabled case has no physics line there, because the behaviour is still
// unstarted when the step runs.
struct ActivationCase {
    const char* name;
    bool behaviourEnabled;
    Journal onActivate;
    Journal afterFrame;
};

TEST_F(LifecycleOrder, ActivationOfAnInactiveObjectCreatesEvenDisabledBehaviours) {
    const ActivationCase cases[] = {
        {"enabled", true, {"p:create", "p:enable"}, {"p:start", "p:update", "p:afterupdate"}},
        {"disabled", false, {"p:create"}, {}},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        GameObject* object = MakeInactive(c.name, "p");
        object->GetComponent<Probe>()->SetEnabled(c.behaviourEnabled);
        EXPECT_TRUE(Events().empty()) << "no hook may run while the object is inactive";
        object->SetActive(true);
        EXPECT_EQ(Events(), c.onActivate);
        Events().clear();
        host.RunFrames(1);
        EXPECT_EQ(Events(), c.afterFrame);
        // Removes the object so that its hooks do not appear in the next case's frame. The lines
        // this call writes go with the clear at the top of the loop.
        world.Destroy(object);
    }
}

// Activation while disabled gives only create, and frame 1 adds nothing. Enabling gives the first
// enable, and frame 2 brings start, update and afterupdate without physics. The toggle adds
// disable and enable; frame 3 then has a physics step but no second start. Switching the whole
// object off and on adds the last disable and enable.
TEST_F(LifecycleOrder, EnablingLaterStartsOnceAndEnableRunsEachTime) {
    GameObject* object = MakeInactive("A", "a");
    auto* probe = object->GetComponent<Probe>();
    probe->SetEnabled(false);
    object->SetActive(true);
    host.RunFrames(1);
    probe->SetEnabled(true);
    host.RunFrames(1);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    host.RunFrames(1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Events(),
              (Journal{"a:create", "a:enable", "a:start", "a:update", "a:afterupdate", "a:disable",
                       "a:enable", "a:physics", "a:update", "a:afterupdate", "a:disable", "a:enable"}));
}

// The walk is depth first: an object's own components, then each child with its whole subtree.
// That puts g1, a grandchild, before d1, the root's second child.
TEST_F(LifecycleOrder, ComponentsRunInListedOrderParentsBeforeChildren) {
    GameObject* root = world.CreateObject("R");
    // The root goes inactive before anything is added, so the children made under it are inactive
    // through their parent and no hook runs while the tree is built.
    root->SetActive(false);
    AddProbe(*root, "r1");
    AddProbe(*root, "r2");
    GameObject* child = world.CreateObject("C", root->GetTransform());
    AddProbe(*child, "c1");
    GameObject* grandchild = world.CreateObject("G", child->GetTransform());
    AddProbe(*grandchild, "g1");
    GameObject* second = world.CreateObject("D", root->GetTransform());
    AddProbe(*second, "d1");
    ASSERT_TRUE(Events().empty());

    root->SetActive(true);
    // Create and enable come in pairs per component, so r1 is already enabled when r2 is created.
    // A create hook cannot count on later components having been created.
    EXPECT_EQ(Events(), (Journal{"r1:create", "r1:enable", "r2:create", "r2:enable", "c1:create", "c1:enable",
                                 "g1:create", "g1:enable", "d1:create", "d1:enable"}));
    Events().clear();
    host.RunFrames(1);
    EXPECT_EQ(Only("r1:start").size(), 1u);
    // Picks out the start lines alone, since the same frame also writes update and afterupdate
    // lines.
    Journal starts;
    for (const std::string& line : Events())
        if (line.find(":start") != std::string::npos) starts.push_back(line);
    EXPECT_EQ(starts, (Journal{"r1:start", "r2:start", "c1:start", "g1:start", "d1:start"}));

    Events().clear();
    root->SetActive(false);
    EXPECT_EQ(Events(), (Journal{"r1:disable", "r2:disable", "c1:disable", "g1:disable", "d1:disable"}));
    root->SetActive(true);
    Events().clear();
    world.Destroy(root);
    // Destroying works in two passes over the tree: every disable comes before the first destroy,
    // so a destroy hook finds the whole tree already disabled.
    EXPECT_EQ(Events(), (Journal{"r1:disable", "r2:disable", "c1:disable", "g1:disable", "d1:disable",
                                 "r1:destroy", "r2:destroy", "c1:destroy", "g1:destroy", "d1:destroy"}));
}

// everActive decides whether the behaviour was ever created, and behaviourEnabled whether it was
// enabled when activated. A destroy line needs the first; a disable line needs both.
struct DestroyHooksCase {
    const char* name;
    bool everActive;
    bool behaviourEnabled;
    Journal expected;
};

TEST_F(LifecycleOrder, DestroyHookRunsOnlyForCreatedBehaviours) {
    const DestroyHooksCase cases[] = {
        {"never active", false, true, {}},
        {"active, behaviour disabled", true, false, {"p:destroy"}},
        {"active and enabled", true, true, {"p:disable", "p:destroy"}},
    };
    for (const DestroyHooksCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = MakeInactive(c.name, "p");
        object->GetComponent<Probe>()->SetEnabled(c.behaviourEnabled);
        if (c.everActive) object->SetActive(true);
        // Drops the create and enable lines of the activation, so that only what Destroy writes is
        // compared.
        Events().clear();
        world.Destroy(object);
        EXPECT_EQ(Events(), c.expected);
        host.RunFrames(1);
    }
}

// The scene holds four probes on three objects, one of them a child. Unlike create and enable,
// which pair up per component, start waits until the whole scene is enabled, so a start hook can
// rely on every other object of its scene.
TEST_F(LifecycleOrder, EnableHooksOfALoadedSceneAllRunBeforeAnyStart) {
    const Json scene = Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "TestProbe", "id": "a"}],
         "children": [{"name": "A1", "components": [{"type": "TestProbe", "id": "a1"}]}]},
        {"name": "B", "components": [{"type": "TestProbe", "id": "b"}, {"type": "TestProbe", "id": "b2"}]}
    ]})");
    world.Scenes().RegisterScene("Level", scene);
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "at once");
        Events().clear();
        if (async) {
            auto op = world.Scenes().LoadSceneAsync("Level");
            host.RunUntil([&] { return op->IsDone(); }, 10);
            ASSERT_TRUE(op->Succeeded());
        } else {
            ASSERT_NE(world.Scenes().LoadScene("Level"), nullptr);
        }
        // After LoadScene only create and enable have run, and this frame brings the starts. An
        // async load has its starts already, as activation and start fall in the same frame.
        host.RunFrames(1);
        ptrdiff_t lastEnable = -1;
        // Begins one past the last index so that the first start line found always lowers it.
        ptrdiff_t firstStart = static_cast<ptrdiff_t>(Events().size());
        for (size_t i = 0; i < Events().size(); ++i) {
            const std::string& line = Events()[i];
            if (line.find(":enable") != std::string::npos) lastEnable = static_cast<ptrdiff_t>(i);
            if (line.find(":start") != std::string::npos)
                firstStart = std::min(firstStart, static_cast<ptrdiff_t>(i));
        }
        EXPECT_EQ(Only("a").size() > 0, true);
        EXPECT_EQ(std::count_if(Events().begin(), Events().end(),
                                [](const std::string& l) { return l.find(":enable") != std::string::npos; }),
                  4);
        EXPECT_LT(lastEnable, firstStart);
        // Unloads the scene so that the second pass loads and finds its own Level.
        world.Scenes().UnloadSceneNow(*world.Scenes().GetSceneByName("Level"));
    }
}

// --- The whole frame -----------------------------------------------------------------------------

TimedTask LoopOn(TaskWait kind) {
    // Each round waits once and then writes a line, so the line's place in the journal shows the
    // stage at which that kind of wait resumes.
    for (;;) {
        switch (kind) {
            case TaskWait::PhysicsStep:
                co_await WaitForPhysicsStep{};
                Note("task:physics");
                break;
            case TaskWait::Frame:
                co_await WaitForFrame{};
                Note("task:frame");
                break;
            case TaskWait::Until:
                // The condition is true at once, so the task resumes at the first check in every
                // frame.
                co_await WaitUntil{[] { return true; }};
                Note("task:until");
                break;
            case TaskWait::Seconds:
                // Shorter than the 0.02 s frame, so the wait is over by the next frame and the
                // task writes one line per frame.
                co_await WaitForSeconds{0.01f};
                Note("task:seconds");
                break;
            case TaskWait::RealSeconds:
                co_await WaitForRealSeconds{0.01f};
                Note("task:realseconds");
                break;
            case TaskWait::EndOfFrame:
                co_await WaitForEndOfFrame{};
                Note("task:endofframe");
                break;
            case TaskWait::None:
                // Ends the task. Looping here without a co_await would never give control back.
                co_return;
        }
    }
}

// The first two frames bring the probes, the tasks and the load to a steady state; only frame 3 is
// recorded. In it a scene activates, a physics step runs, six kinds of wait resume, a camera
// renders and a delayed destruction falls due.
TEST_F(LifecycleOrder, OneFrameRunsEveryStageInTheDocumentedOrder) {
    auto* stages = static_cast<StageRecorder*>(&world.AddSystem(std::make_unique<StageRecorder>()));
    stages->record = false;
    world.Scenes().RegisterScene(
        "Streamed",
        Json::parse(R"({"objects": [{"name": "L", "components": [{"type": "TestProbe", "id": "l"}]}]})"));

    GameObject* b = world.CreateObject("B");
    Probe* probeB = AddProbe(*b, "b");
    GameObject* cam = world.CreateObject("Cam");
    cam->AddComponent<Camera>();
    // Shares the camera's object, which is why this probe gets beforerender and afterrender while
    // b, on an object without a camera, does not.
    AddProbe(*cam, "cam");
    GameObject* doomed = world.CreateObject("D");
    AddProbe(*doomed, "d");
    for (TaskWait kind : {TaskWait::PhysicsStep, TaskWait::Frame, TaskWait::Until, TaskWait::Seconds,
                          TaskWait::RealSeconds, TaskWait::EndOfFrame})
        probeB->StartTask(LoopOn(kind));
    auto load = world.Scenes().LoadSceneAsync("Streamed");  // read, build, then activate in frame 3
    world.Destroy(doomed, 0.05f);                           // due in frame 3 (time 0.06)

    host.RunFrames(2);
    // Guards the setup: had the load finished earlier, its create and enable lines would be
    // missing from the recorded frame.
    ASSERT_FALSE(load->IsDone());
    Events().clear();
    stages->record = true;
    host.RunFrames(1);
    ASSERT_TRUE(load->IsDone());

    // The streamed l is created before the physics step but takes no part in it, as it starts only
    // afterwards. It updates last because it joined last. The delay on D has run out by the time
    // this frame starts, yet D still gets its physics, update and afterupdate, and goes only after
    // the end-of-frame task.
    EXPECT_EQ(Events(),
              (Journal{
                  "system:input",    "l:create",          "l:enable",  // scene operations
                  "b:physics",       "cam:physics",       "d:physics",        "system:simulate 0.02",
                  "task:physics",    "l:start",           "b:update",         "cam:update",
                  "d:update",        "l:update",          "task:frame",       "task:until",
                  "task:seconds",    "task:realseconds",  "b:afterupdate",    "cam:afterupdate",
                  "d:afterupdate",   "l:afterupdate",     "cam:beforerender", "system:render Cam",
                  "cam:afterrender", "system:frameended", "task:endofframe",  "d:disable",
                  "d:destroy",  // deferred destruction
              }));
}

// Lower depth renders first, so Back at -1 comes before Front at 5 although Front was created
// earlier. Off is never drawn.
TEST_F(LifecycleOrder, CamerasRenderInDepthOrderAndOnlyWhileEnabled) {
    auto* stages = static_cast<StageRecorder*>(&world.AddSystem(std::make_unique<StageRecorder>()));
    stages->record = false;
    GameObject* front = world.CreateObject("Front");
    front->AddComponent<Camera>()->depth = 5.0f;
    GameObject* back = world.CreateObject("Back");
    back->AddComponent<Camera>()->depth = -1.0f;
    GameObject* off = world.CreateObject("Off");
    off->AddComponent<Camera>()->SetEnabled(false);
    host.RunFrames(1);
    stages->record = true;
    Events().clear();
    host.RunFrames(1);
    EXPECT_EQ(Only("system:render"), (Journal{"system:render Back", "system:render Front"}));
    // The destroyed camera must be gone from the very next frame.
    world.Destroy(back);
    Events().clear();
    host.RunFrames(1);
    EXPECT_EQ(Only("system:render"), (Journal{"system:render Front"}));
}

// An enter is sent in step 1 only and a stay in both steps. The lines around the calls show that
// the hooks run before SendTriggerEnter and SendTriggerStay return. This is the probes' first
// frame, so contacts reach an enabled behaviour even before its start.
TEST_F(LifecycleOrder, ContactHooksArriveInsideTheStepThatReportsThemAndOnlyOnRunningBehaviours) {
    GameObject* target = world.CreateObject("Target");
    AddProbe(*target, "running");
    Probe* disabled = AddProbe(*target, "disabled");
    disabled->SetEnabled(false);
    auto* collider = world.CreateObject("Other")->AddComponent<TestCollider>();
    auto& system = static_cast<StageRecorder&>(world.AddSystem(std::make_unique<StageRecorder>()));
    system.record = false;
    int step = 0;
    system.simulate = [&](World& w) {
        Note("step " + std::to_string(++step));
        if (step == 1) w.SendTriggerEnter(*target, *collider);
        w.SendTriggerStay(*target, *collider);
        Note("step " + std::to_string(step) + " done");
    };
    Time::SetFixedDeltaTime(0.01f);  // two steps a frame
    host.RunFrames(1);
    EXPECT_EQ(Only("step"), (Journal{"step 1", "step 1 done", "step 2", "step 2 done"}));
    const Journal expected{"step 1", "running:triggerenter", "running:triggerstay", "step 1 done",
                           "step 2", "running:triggerstay",  "step 2 done"};
    // Keeps the step marks and the trigger lines of either probe, so a hook on the disabled one
    // would show up as an extra line.
    Journal contacts;
    for (const std::string& line : Events())
        if (line.rfind("step", 0) == 0 || line.find("trigger") != std::string::npos) contacts.push_back(line);
    EXPECT_EQ(contacts, expected)
        << "delivered synchronously, once per report, never to a disabled behaviour";
}

// --- Lists changed while they are walked ---------------------------------------------------------

TEST_F(LifecycleOrder, BehavioursEnabledDuringAStageJoinLaterAndDisabledOnesAreSkippedAtOnce) {
    GameObject* a = world.CreateObject("A");
    Probe* probeA = AddProbe(*a, "a");
    Probe* probeB = AddProbe(*world.CreateObject("B"), "b");
    Probe* probeC = AddProbe(*world.CreateObject("C"), "c");
    host.RunFrames(1);
    probeB->SetEnabled(false);
    Events().clear();

    // Limits the changes to a's first update; otherwise the second frame would add another E.
    bool once = true;
    probeA->action = [&](Probe&, const std::string& hook) {
        if (hook != "update" || !once) return;
        once = false;
        probeB->SetEnabled(true);
        probeC->SetEnabled(false);
        AddProbe(*world.CreateObject("E"), "e");
    };
    host.RunFrames(2);
    EXPECT_EQ(Events(),
              (Journal{"a:physics", "c:physics", "a:update", "b:enable", "c:disable", "e:create", "e:enable",
                       "a:afterupdate", "b:afterupdate",
                       // next frame: the new behaviour starts before its first update, after the steps
                       "a:physics", "b:physics", "e:start", "a:update", "b:update", "e:update",
                       "a:afterupdate", "b:afterupdate", "e:afterupdate"}));
}

// --- Clock ---------------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int frames;
    int64_t expectedSteps;
    float expectedDelta;
    float expectedUnscaledDelta;
};

// Steps are the total scaled time divided by 0.02: sixty frames of 1/60 s make 1 s and 50 steps,
// and four of 0.05 s make 0.2 s and 10. Half speed turns 0.2 s into 0.1 s and 5 steps. The 1 s
// frame counts as 1/3 s of game time, which holds 16 whole steps, while unscaled time keeps the
// full second.
TEST_F(LifecycleOrder, ClockAdvancesTimeAndFixedStepsWithScaleAndCap) {
    const ClockCase cases[] = {
        {"one step per frame", 0.02f, 1.0f, 10, 10, 0.02f, 0.02f},
        {"sixty frames a second", 1.0f / 60.0f, 1.0f, 60, 50, 1.0f / 60.0f, 1.0f / 60.0f},
        {"several steps a frame", 0.05f, 1.0f, 4, 10, 0.05f, 0.05f},
        {"half speed", 0.02f, 0.5f, 10, 5, 0.01f, 0.02f},
        {"paused", 0.02f, 0.0f, 5, 0, 0.0f, 0.02f},
        {"long frame is capped", 1.0f, 1.0f, 1, 16, 1.0f / 3.0f, 1.0f},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        World local;  // a fresh clock
        // Set after the world is made, because the new world brings a fresh clock.
        Time::SetTimeScale(c.timeScale);
        HeadlessHost run(local, c.frameSeconds);
        run.RunFrames(c.frames);
        EXPECT_EQ(Time::FrameCount(), c.frames);
        EXPECT_EQ(Time::PhysicsStepCount(), c.expectedSteps);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
        EXPECT_NEAR(Time::DeltaTime(), c.expectedDelta, 1e-6f);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.expectedUnscaledDelta, 1e-6f);
        // The tolerance is wider than for a single delta because the total adds up the rounding of
        // every frame.
        EXPECT_NEAR(Time::TimeSinceStart(), c.expectedDelta * static_cast<float>(c.frames), 1e-4f);
        EXPECT_NEAR(Time::UnscaledTime(), c.expectedUnscaledDelta * static_cast<float>(c.frames), 1e-4f);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.timeScale);
    }
}

// DeltaTime gives a different value depending on where it is read: the fixed step inside a physics
// hook, the scaled frame time in an update.
TEST_F(LifecycleOrder, DeltaTimeReadsTheFixedStepInsidePhysicsSteps) {
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.005f);
    std::vector<float> inStep;
    std::vector<float> inUpdate;
    AddProbe(*world.CreateObject("A"), "a", [&](Probe&, const std::string& hook) {
        if (hook == "physics") {
            EXPECT_TRUE(Time::InPhysicsStep());
            inStep.push_back(Time::DeltaTime());
        }
        if (hook == "update") {
            EXPECT_FALSE(Time::InPhysicsStep());
            inUpdate.push_back(Time::DeltaTime());
        }
    });
    host.RunFrames(3);                                 // 0.01 s of game time a frame: two steps of 0.005 each
    EXPECT_EQ(inStep, std::vector<float>(4, 0.005f));  // the first frame only starts it
    // Exact comparison works here because halving 0.02f gives exactly 0.01f.
    EXPECT_EQ(inUpdate, std::vector<float>(3, 0.01f));
}

}  // namespace
