// The states, their actions and the bus working together the way the game manager's loop drives them:
// wait the start delay, raise name + "Start", run the action, wait the end delay, raise name + "End",
// follow the next-state link as it stands after the action.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/EventConnection.h"
#include "flow/EventManager.h"
#include "flow/FlowTestActions.h"
#include "flow/State.h"
#include "platform/AssetDatabase.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LogCapture.h"

using namespace Platform;
using Corvane::Core::LevelLoop::State;
using Corvane::Managers::EventConnection;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;
using FlowTest::Journal;
using FlowTest::TestAction;

namespace {

// Walks the chain until a link is empty (the game's loop never meets one).
struct LoopDriver : ObjectBehaviour {
    // The walk's position in the chain. Run sets it before the task starts, because Walk tests it
    // at once and would end without raising anything if it were empty.
    Ref<State> current;
    // Borrowed from the fixture. Walk reads levelIndex through it at each raise, so a change made
    // by an action shows up in the next event.
    Journal* journal = nullptr;

    // One pass of the loop handles one state. The task suspends only at the co_await lines, so
    // states with no delays and zero-frame actions follow each other within a single step.
    TimedTask Walk() {
        while (State* state = current.Get()) {
            // The test for a positive value keeps zero and negative delays away from the wait
            // altogether, so such a state raises its event in the step it was entered.
            if (state->m_StartDelay > 0.0f) co_await WaitForSeconds{state->m_StartDelay};
            EventManager::TriggerEvent(state->Name() + "Start",
                                       {{EventParams::kLevelIndex, journal->levelIndex}});
            // The walk stays here until the action has finished. By then the action may have
            // changed levelIndex or the state's next link, and the lines below depend on seeing
            // those changes.
            co_await state->DoAction();
            if (state->m_EndDelay > 0.0f) co_await WaitForSeconds{state->m_EndDelay};
            EventManager::TriggerEvent(state->Name() + "End",
                                       {{EventParams::kLevelIndex, journal->levelIndex}});
            // The link is read last. Copying it before DoAction would keep the old target when the
            // action rewrites it. An empty link ends the while loop and with it the task.
            current = state->m_NextState;
        }
    }
};

// Gives each test a world with a bus and a loop driver. The driver, the actions and the listeners
// write to or read from one shared journal, so the order of its lines is the order in which things
// happened.
class LevelLoopTest : public ::testing::Test {
protected:
    // Quarter-second frames keep the delays exact.
    static constexpr float kFrame = 0.25f;

    // The bus component is created before any test calls MakeState, which subscribes listeners
    // through Listen.
    LevelLoopTest() {
        world.Scenes().CreateScene("Main");
        world.CreateObject("Bus")->AddComponent<EventManager>();
        driver = world.CreateObject("GameManager")->AddComponent<LoopDriver>();
        driver->journal = &journal;
    }

    // Builds a state with its own TestAction, named "Action" plus the state's name, and subscribes
    // a journal listener to both of its events. With actionFrames 0 the action begins and ends in
    // the same step. The next link stays empty until the test sets it.
    State* MakeState(const std::string& name, int32_t actionFrames, float startDelay = 0.0f,
                     float endDelay = 0.0f) {
        State* state = world.Assets().Create<State>(name);
        auto* action = world.Assets().Create<TestAction>("Action" + name);
        action->m_Frames = actionFrames;
        action->journal = &journal;
        state->m_Action = action;
        state->m_StartDelay = startDelay;
        state->m_EndDelay = endDelay;
        Listen(name + "Start");
        Listen(name + "End");
        return state;
    }
    // The unchecked cast relies on MakeState having attached a TestAction, so don't use this on a
    // state whose action has been reset or replaced by another type.
    static TestAction& ActionOf(State* state) { return *static_cast<TestAction*>(state->m_Action.Get()); }

    // Writes lines such as "f2 PlayStart 0": frame, event, level index. The fallback of -1 would
    // expose an event raised without an index. The name is captured by value because callers pass
    // a temporary string.
    void Listen(const std::string& eventName) {
        connections.emplace_back(eventName, [this, eventName](const EventParams& p) {
            journal.lines.push_back(FlowTest::FrameStamp() + " " + eventName + " " +
                                    std::to_string(p.Get<int32_t>(EventParams::kLevelIndex, -1)));
        });
    }

    // StartTask already runs Walk up to its first wait, so a run of zero frames still records
    // whatever happens without waiting.
    void Run(State* first, int frames) {
        driver->current = first;
        driver->StartTask(driver->Walk());
        HeadlessHost(world, kFrame).RunFrames(frames);
    }

    World world;
    LoopDriver* driver = nullptr;
    Journal journal;
    // Declared after the world, so the connections are released before the world and its bus are
    // destroyed.
    std::vector<EventConnection> connections;
};

using Lines = std::vector<std::string>;

}  // namespace

// The second state has delays of -1 and -0.5 and the run lasts zero frames, so a single wait
// anywhere would leave lines missing from the journal.
TEST_F(LevelLoopTest, ZeroAndNegativeDelaysRaiseBothEventsWithoutWaiting) {
    State* a = MakeState("LevelSetup", 0);
    State* b = MakeState("WaitPlayerAct", 0, -1.0f, -0.5f);
    a->m_NextState = b;
    Run(a, 0);
    EXPECT_EQ(journal.lines, (Lines{"f0 LevelSetupStart 0", "f0 action ActionLevelSetup begins",
                                    "f0 action ActionLevelSetup ends", "f0 LevelSetupEnd 0",
                                    "f0 WaitPlayerActStart 0", "f0 action ActionWaitPlayerAct begins",
                                    "f0 action ActionWaitPlayerAct ends", "f0 WaitPlayerActEnd 0"}));
}

// At 0.25 seconds a frame, the 0.5 start delay puts the start event at f2, the one-frame action
// ends at f3, and the 0.75 end delay takes three more frames to f6.
TEST_F(LevelLoopTest, DelaysWaitBeforeTheStartAndBeforeTheEnd) {
    State* play = MakeState("Play", 1, 0.5f, 0.75f);
    Run(play, 8);
    EXPECT_EQ(journal.lines, (Lines{"f2 PlayStart 0", "f2 action ActionPlay begins",
                                    "f3 action ActionPlay ends", "f6 PlayEnd 0"}));
}

// The index starts at 4 and the first action raises it to 5. The start event therefore carries 4,
// while the end event and both events of the following state carry 5.
TEST_F(LevelLoopTest, EndEventCarriesTheIndexAsTheActionLeftIt) {
    State* next = MakeState("NextLevel", 1);
    State* clear = MakeState("LevelClear", 1);
    next->m_NextState = clear;
    ActionOf(next).m_AdvanceLevel = true;
    journal.levelIndex = 4;
    Run(next, 3);
    EXPECT_EQ(journal.lines, (Lines{"f0 NextLevelStart 4", "f0 action ActionNextLevel begins",
                                    "f1 action ActionNextLevel ends", "f1 NextLevelEnd 5",
                                    "f1 LevelClearStart 5", "f1 action ActionLevelClear begins",
                                    "f2 action ActionLevelClear ends", "f2 LevelClearEnd 5"}));
}

// Finish is first linked to LevelComplete, but its action points it at LevelFail. No LevelComplete
// line may appear in the journal.
TEST_F(LevelLoopTest, LinkRewrittenByTheActionIsTheOneFollowed) {
    State* finish = MakeState("Finish", 0);
    State* complete = MakeState("LevelComplete", 0);
    State* fail = MakeState("LevelFail", 0);
    finish->m_NextState = complete;
    ActionOf(finish).m_RelinkState = finish;
    ActionOf(finish).m_RelinkTarget = fail;
    Run(finish, 1);
    EXPECT_EQ(journal.lines,
              (Lines{"f0 FinishStart 0", "f0 action ActionFinish begins", "f0 action ActionFinish ends",
                     "f0 FinishEnd 0", "f0 LevelFailStart 0", "f0 action ActionLevelFail begins",
                     "f0 action ActionLevelFail ends", "f0 LevelFailEnd 0"}));
}

// LevelClear has no action and lasts one frame, from f0 to f1. Play's action begins at f1 and
// throws after its one frame, so it has no "ends" line, yet PlayEnd still comes at f2 and Finish
// follows.
TEST_F(LevelLoopTest, StateWithoutActionOrWithAFailingOneStillEndsAndMovesOn) {
    TestSupport::LogCapture log;
    State* clear = MakeState("LevelClear", 0);
    clear->m_Action.Reset();
    State* play = MakeState("Play", 1);
    ActionOf(play).m_Throw = true;
    State* finish = MakeState("Finish", 0);
    clear->m_NextState = play;
    play->m_NextState = finish;
    Run(clear, 3);
    EXPECT_EQ(journal.lines,
              (Lines{"f0 LevelClearStart 0", "f1 LevelClearEnd 0", "f1 PlayStart 0",
                     "f1 action ActionPlay begins", "f2 PlayEnd 0", "f2 FinishStart 0",
                     "f2 action ActionFinish begins", "f2 action ActionFinish ends", "f2 FinishEnd 0"}));
    EXPECT_TRUE(log.Contains("[LevelClear] Action Can Not Be Null", LogKind::Info));
    EXPECT_TRUE(log.Contains("action ActionPlay failed", LogKind::Exception));
}

// The one-frame action places the end event a frame after the start event, which leaves time for a
// listener added while the start event is being raised to hear the end.
TEST_F(LevelLoopTest, OnlyListenersPresentAtTheRaiseHearIt) {
    State* setup = MakeState("LevelSetup", 1);
    std::vector<std::string> heard;
    // A screen that subscribes to the end event only once the start event has been raised.
    std::vector<EventConnection> screen;
    connections.emplace_back("LevelSetupStart", [&](const EventParams&) {
        // The connection is stored outside the handler so that it outlives the call and is still
        // subscribed when the end event comes.
        screen.emplace_back("LevelSetupEnd", [&](const EventParams&) { heard.push_back("end"); });
        heard.push_back("start");
    });
    Run(setup, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "end"}));
}
