/*
 * Checks states one at a time, without the game loop, and then the database that lists them. For
 * timing, a host object runs a small task that awaits DoAction and notes when it returned, so the
 * journal shows the action's lines and the state's end in order. Further tests cover resetting,
 * null checks, lookup by name and the clamping of delays. The content tests instead write JSON
 * files to a temporary folder and let the database's Instance() load them, which requires the
 * files to be written first.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowTestActions.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/State.h"
#include "platform/AssetDatabase.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "support/LogCapture.h"

using namespace Platform;
using Corvane::Core::LevelLoop::State;
using Corvane::LevelLoop::LevelLoopStateDB;
using FlowTest::Journal;
using FlowTest::TestAction;

namespace {

// Adds no behaviour of its own; it is a component on which tests can start tasks.
struct TaskHost : ObjectBehaviour {};

// The "done" line carries the frame in which DoAction returned. Both parameters are references
// held across the wait, so the state and the journal must outlive the task; here both belong to
// the fixture.
TimedTask RunAndNote(State& state, Journal& journal) {
    co_await state.DoAction();
    journal.lines.push_back(FlowTest::FrameStamp() + " done");
}

class StateTest : public ::testing::Test {
protected:
    StateTest() {
        world.Scenes().CreateScene("Main");
        host = world.CreateObject("Host")->AddComponent<TaskHost>();
    }
    // The action writes its begin and end lines to the fixture's journal. With frames 0 it
    // finishes in the step it starts.
    TestAction* MakeAction(const std::string& name, int32_t frames) {
        auto* action = world.Assets().Create<TestAction>(name);
        action->m_Frames = frames;
        action->journal = &journal;
        return action;
    }

    World world;
    TaskHost* host = nullptr;
    Journal journal;
};

using Lines = std::vector<std::string>;

}  // namespace

// The action begins at f0 and takes three frames, so its end and "done" both carry f3. Five frames
// are run, which leaves room for a late line to show up.
TEST_F(StateTest, DoActionRunsTheActionToItsEnd) {
    State* state = world.Assets().Create<State>("Play");
    state->m_Action = MakeAction("ActionPlay", 3);
    host->StartTask(RunAndNote(*state, journal));
    HeadlessHost(world).RunFrames(5);
    // The state ends in the very step its action ends in.
    EXPECT_EQ(journal.lines, (Lines{"f0 action ActionPlay begins", "f3 action ActionPlay ends", "f3 done"}));
}

// No frames are run at all, so the three lines must have been written inside StartTask. An extra
// wait in DoAction would lose the last one.
TEST_F(StateTest, DoActionWithAnActionThatEndsAtOnceEndsAtOnce) {
    State* state = world.Assets().Create<State>("LevelSetup");
    state->m_Action = MakeAction("ActionLevelSetup", 0);
    host->StartTask(RunAndNote(*state, journal));
    EXPECT_EQ(journal.lines,
              (Lines{"f0 action ActionLevelSetup begins", "f0 action ActionLevelSetup ends", "f0 done"}));
}

// A missing action costs one frame instead of none: nothing is noted at f0 and "done" comes at f1.
// That pause keeps a chain of such states from running on within a single frame.
TEST_F(StateTest, StateWithoutActionLogsAndLastsOneFrame) {
    TestSupport::LogCapture log;
    State* state = world.Assets().Create<State>("LevelClear");
    host->StartTask(RunAndNote(*state, journal));
    EXPECT_TRUE(journal.lines.empty());
    HeadlessHost(world).RunFrames(2);
    EXPECT_EQ(journal.lines, (Lines{"f1 done"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "[LevelClear] Action Can Not Be Null");
    EXPECT_EQ(log.lines[0].kind, LogKind::Info);
}

// The exception is logged by the time the state ends and does not reach the awaiting task. The
// journal has no "ends" line, but "done" still arrives at f1.
TEST_F(StateTest, ThrowingActionEndsOnlyItselfAndTheStateGoesOn) {
    TestSupport::LogCapture log;
    State* state = world.Assets().Create<State>("Play");
    TestAction* action = MakeAction("ActionPlay", 1);
    action->m_Throw = true;
    state->m_Action = action;
    host->StartTask(RunAndNote(*state, journal));
    HeadlessHost(world).RunFrames(2);
    EXPECT_EQ(journal.lines, (Lines{"f0 action ActionPlay begins", "f1 done"}));
    EXPECT_TRUE(log.Contains("action ActionPlay failed", LogKind::Exception));
}

// Two calls must give a count of exactly 2, so each Reset is passed on to the action. Without an
// action, Reset logs the same message as DoAction and returns.
TEST_F(StateTest, ResetResetsTheActionAndToleratesAMissingOne) {
    State* state = world.Assets().Create<State>("WaitTapToPlay");
    TestAction* action = MakeAction("ActionWaitTapToPlay", 0);
    state->m_Action = action;
    state->Reset();
    state->Reset();
    EXPECT_EQ(action->resets, 2);

    TestSupport::LogCapture log;
    State* empty = world.Assets().Create<State>("Finish");
    empty->Reset();
    EXPECT_TRUE(log.Contains("[Finish] Action Can Not Be Null"));
}

// The function returns true when the reference is set and false when it is not; it does not stop
// on null. It takes asset references, plain pointers and nullptr alike.
TEST_F(StateTest, MustBeNotNullTellsWhetherAReferenceIsSet) {
    State* state = world.Assets().Create<State>("A");
    EXPECT_FALSE(State::MustBeNotNull(state->m_Action));
    EXPECT_FALSE(State::MustBeNotNull(state->m_NextState));
    EXPECT_FALSE(State::MustBeNotNull(nullptr));
    // A state may link to itself; for this check it only matters that the link is set.
    state->m_NextState = state;
    EXPECT_TRUE(State::MustBeNotNull(state->m_NextState));
    EXPECT_TRUE(State::MustBeNotNull(state));
}

// "First" means first in list order, here LevelClear, and an empty list gives null. Of the two
// states named LevelSetup, the lookup returns the earlier entry, and a name in different case is
// not found.
TEST_F(StateTest, DatabaseFindsStatesByExactNameAndStartsWithTheFirst) {
    auto* db = world.Assets().Create<LevelLoopStateDB>("LevelLoopStateDB");
    EXPECT_EQ(db->FirstState(), nullptr);
    State* clear = world.Assets().Create<State>("LevelClear");
    State* setup = world.Assets().Create<State>("LevelSetup");
    State* shadow = world.Assets().Create<State>("LevelSetup");
    db->m_Items = {clear, setup, shadow};
    EXPECT_EQ(db->FirstState(), clear);
    EXPECT_EQ(db->GetItem("LevelSetup"), setup);
    EXPECT_EQ(db->GetItem("levelsetup"), nullptr);
    EXPECT_EQ(db->GetItem("Play"), nullptr);
}

// --- Content -------------------------------------------------------------------------------------

namespace {

// Points the world's content root at a temporary folder, so these tests read their own small set
// of assets in place of the game's.
class StateContentTest : public ::testing::Test {
protected:
    StateContentTest() {
        // Registers the test action under the name used in the "type" key below. This has to
        // happen before loading, or the action files would name an unknown type.
        TypeRegistry::Global().AddAsset<TestAction>("FlowTestAction");
        // The test's name is part of the path, so tests of this fixture in one run do not share a
        // folder.
        root = (std::filesystem::temp_directory_path() /
                ("gangrun_flow_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        // Clears whatever an interrupted earlier run may have left under the same name, so that
        // old files cannot be loaded.
        std::filesystem::remove_all(root);
        world.SetContentRoot(root);
    }
    ~StateContentTest() override { std::filesystem::remove_all(root); }

    // A failed assertion here leaves only this helper, not the calling test. It returns void
    // because the ASSERT macros need that.
    void WriteAsset(const std::string& file, const std::string& json) {
        const std::string folder = FileSystem::Join(root, AssetDatabase::kResourcesPath);
        ASSERT_TRUE(FileSystem::CreateDirectories(folder));
        ASSERT_TRUE(FileSystem::WriteTextAtomic(FileSystem::Join(folder, file), json));
    }

    World world;
    std::string root;
};

}  // namespace

// Covers links in both directions: LevelClear names Finish, and LevelFail names LevelClear.
// Comparing pointers shows that a name resolves to the same object wherever it appears.
TEST_F(StateContentTest, StatesAndTheirDatabaseReadFromContent) {
    WriteAsset("LevelLoopStateDB.json",
               R"({"type":"LevelLoopStateDB","m_Items":["LevelClear","Finish","LevelFail"]})");
    WriteAsset("LevelClear.json", R"({"type":"State","name":"LevelClear","m_Action":"ActionLevelClear",
        "m_NextState":"Finish","m_StartDelay":0.5,"m_EndDelay":1})");
    WriteAsset("Finish.json", R"({"type":"State","name":"Finish","m_Action":"ActionLevelFinish",
        "m_NextState":"","m_StartDelay":0,"m_EndDelay":0})");
    WriteAsset("LevelFail.json", R"({"type":"State","m_NextState":"LevelClear"})");
    WriteAsset("ActionLevelClear.json", R"({"type":"FlowTestAction","m_Frames":2})");
    WriteAsset("ActionLevelFinish.json",
               R"({"type":"FlowTestAction","m_RelinkState":"Finish","m_RelinkTarget":"LevelFail"})");

    // Nothing has been created in the world by hand, so the database and the states it names must
    // come from the files above.
    LevelLoopStateDB* db = LevelLoopStateDB::Instance();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->m_Items.size(), 3u);
    State* clear = db->FirstState();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->Name(), "LevelClear");
    EXPECT_EQ(clear->m_NextState.Get(), db->GetItem("Finish"));
    EXPECT_FLOAT_EQ(clear->m_StartDelay, 0.5f);
    EXPECT_FLOAT_EQ(clear->m_EndDelay, 1.0f);
    auto* clearAction = dynamic_cast<TestAction*>(clear->m_Action.Get());
    ASSERT_NE(clearAction, nullptr);
    EXPECT_EQ(clearAction->m_Frames, 2);

    State* finish = db->GetItem("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->m_NextState);  // cleared in content, set by its action at run time
    auto* finishAction = dynamic_cast<TestAction*>(finish->m_Action.Get());
    ASSERT_NE(finishAction, nullptr);
    EXPECT_EQ(finishAction->m_RelinkState.Get(), finish);
    EXPECT_EQ(finishAction->m_RelinkTarget.Get(), db->GetItem("LevelFail"));

    // The file name names an asset without a "name" key.
    State* fail = db->GetItem("LevelFail");
    ASSERT_NE(fail, nullptr);
    // The file has no m_Action key, so the reference keeps its empty default.
    EXPECT_FALSE(fail->m_Action);
    EXPECT_EQ(fail->m_NextState.Get(), clear);
}

// Three values are bad: text where a number belongs, a number where an asset name belongs, and a
// name with no file. Each must yield a warning, hence at least 3, while the valid end delay of 2
// in the same file is still read.
TEST_F(StateContentTest, BadValuesKeepDefaultsAndWarn) {
    WriteAsset("LevelLoopStateDB.json", R"({"type":"LevelLoopStateDB","m_Items":["Play","Missing"]})");
    WriteAsset("Play.json", R"({"type":"State","m_StartDelay":"soon","m_EndDelay":2,"m_NextState":7})");
    TestSupport::LogCapture log;
    LevelLoopStateDB* db = LevelLoopStateDB::Instance();
    ASSERT_NE(db, nullptr);
    State* play = db->GetItem("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->m_StartDelay, 0.0f);
    EXPECT_FLOAT_EQ(play->m_EndDelay, 2.0f);
    EXPECT_FALSE(play->m_NextState);
    ASSERT_EQ(db->m_Items.size(), 2u);
    // The unresolved entry keeps its place in the list as an empty reference, so the size stays 2.
    EXPECT_FALSE(db->m_Items[1]);
    // This lookup matches nothing before the empty slot, so it shows that GetItem copes with an
    // empty entry.
    EXPECT_EQ(db->GetItem("Missing"), nullptr);
    EXPECT_GE(log.Count(LogKind::Warning), 3u);
}

// The accepted range is 0 to 10 with both ends included. For example, 10 passes silently, 1e9
// becomes 10 and -1 becomes 0, the last two with a warning. NaN compares false with either end, so
// it needs its own row; it is expected to become 0.
TEST_F(StateTest, DelaysOutsideTheirRangeAreBroughtToTheNearerEndWithAWarning) {
    struct Case {
        float delay;
        float taken;
        // Expected both as the return value of ClampDelays and as the presence of a warning in the
        // log.
        bool warns;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 0.0f, false}, {2.5f, 2.5f, false}, {10.0f, 10.0f, false}, {-1.0f, 0.0f, true},
        {1e9f, 10.0f, true}, {inf, 10.0f, true},  {-inf, 0.0f, true},    {std::nanf(""), 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        State* state = world.Assets().Create<State>("Finish");
        state->m_StartDelay = c.delay;
        state->m_EndDelay = 1.0f;
        // Created anew for each row, so a warning from an earlier row cannot satisfy the checks.
        TestSupport::LogCapture log;
        EXPECT_EQ(state->ClampDelays(), c.warns);
        EXPECT_FLOAT_EQ(state->m_StartDelay, c.taken);
        EXPECT_FLOAT_EQ(state->m_EndDelay, 1.0f);
        EXPECT_EQ(log.Contains("m_StartDelay", LogKind::Warning), c.warns);
        EXPECT_EQ(log.Contains("Finish", LogKind::Warning), c.warns) << "the line names the state";

        // The second half puts the same value in the end delay. The start delay gets a valid value
        // first, so the returned result depends on the end delay alone.
        state->m_StartDelay = 0.0f;
        state->m_EndDelay = c.delay;
        EXPECT_EQ(state->ClampDelays(), c.warns);
        EXPECT_FLOAT_EQ(state->m_EndDelay, c.taken);
    }
}
