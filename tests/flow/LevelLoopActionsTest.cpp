// The level loop as the game runs it: the main scene's game manager walks the content's nine states
// and actions, the tests stand in for the screens and the gameplay.

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "flow/GameFlowFixture.h"
#include "flow/LevelManager.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"

using FlowTest::GameFlow;
using FlowTest::GameFlowSetup;
using FlowTest::GameState;
using Platform::AnalyticsEventKind;

namespace {

// Joins the open scenes in the scene manager's order, for example "Main,UIScene,Level1", so one
// comparison checks which scenes are open, their order and that none is left over.
std::string SceneNames(Platform::World& world) {
    std::string names;
    for (size_t i = 0; i < world.Scenes().SceneCount(); ++i)
        names += (i ? "," : "") + world.Scenes().GetSceneAt(i)->Name();
    return names;
}

// From start-up to the state where the player plays the first level.
void PlayFirstLevel(GameFlow& flow) {
    // An ASSERT that fails in here returns from this helper alone; the calling test goes on with
    // its next line.
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Tap();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
    // Set only once the wait has begun; a flag set earlier is consumed at once, which another test
    // covers.
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
}

TEST(LevelLoopActions, StartUpLoadsTheInterfaceAndTheFirstLevelThenWaitsForTheTap) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level1");
    EXPECT_EQ(flow.world->Scenes().GetActiveScene()->Name(), "Level1");
    // The list stops at WaitTapToPlayStart because the loop is still inside that state; its end
    // event comes after the tap.
    const std::vector<std::string> expected = {"LevelClearStart", "LevelClearEnd", "LevelSetupStart",
                                               "LevelSetupEnd", "WaitTapToPlayStart"};
    EXPECT_EQ(flow.events, expected);
    EXPECT_FLOAT_EQ(flow.Game().m_LevelLoadProgression, 1.0f);
    // Nothing waits on the tap but the tap itself.
    flow.host->RunFrames(30);
    // Half a second of frames without a tap must not move the loop on.
    EXPECT_EQ(flow.Game().m_State, GameState::WaitingTapToPlay);
}

TEST(LevelLoopActions, ACompletedLevelAdvancesTheIndexAndCreditsTheLevelsCoins) {
    GameFlow flow;
    PlayFirstLevel(flow);
    EXPECT_EQ(flow.Analytics().OfKind(AnalyticsEventKind::LevelStarted).size(), 1u);
    // This goes to the balance of the running level; the lasting balance checked further down is a
    // separate one.
    flow.Player().IncreaseInGameCoin(50, "test_pickup");

    flow.Game().CompleteLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::Completed));
    // The game state can read Completed before the loop has walked on to the LevelComplete state,
    // so a few frames are given for its start event to arrive.
    flow.host->RunFrames(3);
    ASSERT_EQ(flow.Count("LevelCompleteStart"), 1u);
    EXPECT_EQ(flow.Count("LevelFailStart"), 0u);
    ASSERT_EQ(flow.Analytics().OfKind(AnalyticsEventKind::LevelCompleted).size(), 1u);
    // Analytics counts levels from one, so index 0 is reported as level 1.
    EXPECT_EQ(flow.Analytics().OfKind(AnalyticsEventKind::LevelCompleted)[0].level, 1);
    EXPECT_EQ(flow.Player().m_Data.m_Currencies.m_Coin.m_Value, 0) << "coins are credited only on moving on";

    flow.Game().NextLevel();
    // Clearing follows the next-level step, so by now the index has moved on and the coins have
    // been credited.
    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, 1);
    EXPECT_EQ(flow.Player().m_Data.m_Currencies.m_Coin.m_Value, 50);
    // The next-level state's start event carries the index before the step, its end event the one after.
    EXPECT_EQ(flow.LevelOfLast("NextLevelStart"), 0);
    // Start 0 and end 1 show that the index changes between the two events, which matters to a
    // listener that reads the level from them.
    EXPECT_EQ(flow.LevelOfLast("NextLevelEnd"), 1);

    // The shipped loop asks for the tap before every level: the upgrades are bought on that screen.
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // One wait before Level1 and one before Level2.
    EXPECT_EQ(flow.Count("WaitTapToPlayStart"), 2u);
    // Level1 has to be unloaded, or its name would still stand in this list.
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level2");
}

TEST(LevelLoopActions, AFailedLevelIsPlayedAgainAndItsCoinsAreLost) {
    GameFlow flow;
    PlayFirstLevel(flow);
    // Coins are collected before the failure so that the zero balances below prove a loss and not
    // merely that nothing was earned.
    flow.Player().IncreaseInGameCoin(70, "test_pickup");
    flow.Game().FailLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::Failed));
    flow.host->RunFrames(2);
    EXPECT_EQ(flow.Count("LevelFailStart"), 1u);
    EXPECT_EQ(flow.Count("LevelCompleteStart"), 0u);
    // The failure is reported once, by the time the loop has entered LevelFail.
    ASSERT_EQ(flow.Analytics().OfKind(AnalyticsEventKind::LevelFailed).size(), 1u);

    flow.Game().RestartLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Tap();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
    EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, 0);
    EXPECT_EQ(flow.Player().m_Data.m_Currencies.m_Coin.m_Value, 0);
    // A restart goes back to the same level without passing through NextLevel, the state in which
    // a completed level moves the index on.
    EXPECT_EQ(flow.Count("NextLevelStart"), 0u);
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level1");
    // Play starts the replay with a fresh in-level balance.
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
    // The 70 coins of the failed try must not carry over into the replay.
    EXPECT_EQ(flow.Player().m_Data.m_InGameCurrencies.m_Coin.m_Value, 0);
}

TEST(LevelLoopActions, FinishingWaitsUntilTheLevelIsDecided) {
    GameFlow flow;
    PlayFirstLevel(flow);
    // Ends play without saying how the level went, so the Finish state has to hold until a result
    // is set.
    flow.Game().FinishLevel();
    flow.host->RunFrames(20);
    EXPECT_EQ(flow.Game().m_State, GameState::Finishing);
    EXPECT_EQ(flow.Count("PlayEnd"), 1u);
    // PlayEnd without FinishEnd places the loop inside Finish after 20 frames.
    EXPECT_EQ(flow.Count("FinishEnd"), 0u);

    flow.Game().CompleteLevel();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
    // The level just finished is index 0, the first one.
    EXPECT_EQ(flow.Game().m_LastLevelIndex, 0);
}

TEST(LevelLoopActions, AnyOtherStateAfterFinishingCountsAsAFail) {
    GameFlow flow;
    PlayFirstLevel(flow);
    flow.Game().FinishLevel();
    // Gives the loop time to enter Finish, so the state set next is met by the waiting finish
    // action.
    flow.host->RunFrames(2);
    // Neither a completion nor a failure, yet the loop must still leave Finish, and it takes the
    // failure branch.
    flow.Game().m_State = GameState::Awaiting;
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelFailStart") == 1; }));
}

TEST(LevelLoopActions, AnInactivePlayerWaitPassesAtOnceAndLeavesTheStateAsItWas) {
    GameFlow flow;
    auto* wait = flow.ActionOf<Corvane::LevelLoop::ActionWaitPlayerAct>("WaitPlayerAct");
    ASSERT_NE(wait, nullptr);
    // Changes the shared action asset, not a copy that belongs to this fixture, which is why the
    // end of the test puts the value back.
    wait->m_IsActive = false;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Tap();
    std::vector<GameState> seen;
    ASSERT_TRUE(flow.RunUntil([&] {
        // The condition doubles as a probe: it notes the game state each time it is evaluated, so
        // a brief change is not lost between two checks.
        seen.push_back(flow.Game().m_State);
        return flow.Game().m_State == GameState::Playing;
    }));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), GameState::WaitingPlayerAct), 0);
    // The loop still passes through its WaitPlayerAct state and raises the start event; it is the
    // game state that never shows the wait.
    EXPECT_EQ(flow.Count("WaitPlayerActStart"), 1u);
    wait->m_IsActive = true;  // assets live on in the process: leave them as loaded
}

TEST(LevelLoopActions, APlayPressMadeBeforeTheWaitIsConsumedAtOnce) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // Raised while the loop still waits for the tap, which is one state too early.
    flow.Game().m_IsPlayerAct = true;
    flow.Tap();
    // The limit of ten frames is what tests "at once"; the default of 600 would also accept a slow
    // pass.
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing, 10));
    // A flag left set would let the wait before the following level pass without a press.
    EXPECT_FALSE(flow.Game().m_IsPlayerAct);
}

TEST(LevelLoopActions, EachLevelRegistersItsOwnLevelManager) {
    GameFlow flow;
    PlayFirstLevel(flow);
    using Corvane::Managers::LevelManager;
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->GetGameObject()->GetScene()->Name(), "Level1");
    // The camera reference must resolve to an object once the level is loaded.
    ASSERT_NE(LevelManager::Instance()->StartSequenceCamera.Get(), nullptr);

    flow.Game().CompleteLevel();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
    flow.Game().NextLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    ASSERT_NE(LevelManager::Instance(), nullptr);
    // After the change of level the instance must belong to the new scene, whatever order the old
    // level is torn down and the new one set up in.
    EXPECT_EQ(LevelManager::Instance()->GetGameObject()->GetScene()->Name(), "Level2");
}

TEST(LevelLoopActions, ALevelIndexAtThe32BitLimitStaysThereInsteadOfWrappingToTheFirstLevel) {
    // One more than this cannot be held in 32 signed bits, so a plain increment would overflow.
    constexpr int32_t kLimit = std::numeric_limits<int32_t>::max();
    // At the limit, and past it (read back clamped to the limit).
    for (const char* saved : {"2147483647", "2147483648", "1e300"}) {
        SCOPED_TRACE(saved);
        // Created anew for each value, so a warning from one round cannot satisfy the check in the
        // next.
        TestSupport::LogCapture log;
        GameFlowSetup setup;
        // The number is pasted in as text because two of the three values do not fit an int32_t.
        setup.files["data.json"] = std::string(R"({"m_CurrentLevelIndex":)") + saved + "}";
        GameFlow flow(setup);
        PlayFirstLevel(flow);
        ASSERT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, kLimit);
        const std::string level = flow.Game().GetLevel(kLimit);
        // With 35 scenes of which 33 loop, (2147483647 - 35) % 33 = 32 selects the last looped
        // scene. Were it Level1, the test could not tell staying at the limit from falling back to
        // the start.
        EXPECT_NE(level, "Level1");
        EXPECT_EQ(flow.world->Scenes().GetActiveScene()->Name(), level);

        flow.Game().CompleteLevel();
        ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
        flow.Game().NextLevel();
        ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
        EXPECT_TRUE(
            log.Contains("the level index is at its limit; it stays there", Platform::LogKind::Warning));
        EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, kLimit);
        // The index did not move, so the same level is loaded again instead of a following one.
        EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene," + level);
        EXPECT_EQ(flow.LevelOfLast("NextLevelEnd"), kLimit);
    }
}

// A store that takes nothing (a browser without IndexedDB, a full disk): the levels play on and the
// progress lives in memory until a save gets through.
TEST(LevelLoopActions, WhenNothingCanBeSavedTheLevelsPlayOnWithTheProgressInMemory) {
    TestSupport::LogCapture log;
    GameFlow flow;
    // Set before the first frame, so no write in the whole run can get through until it is
    // cleared.
    flow.Storage().failWrites = true;
    PlayFirstLevel(flow);
    flow.Player().IncreaseInGameCoin(30, "test_pickup");
    flow.Game().CompleteLevel();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
    flow.Game().NextLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level2");
    EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, 1);
    EXPECT_EQ(flow.Player().m_Data.m_Currencies.m_Coin.m_Value, 30);
    // The periodic save comes and fails; play goes on.
    flow.host->RunFrames(static_cast<int64_t>(flow.Game().m_SavePeriod() * 60.0f) + 10);
    // The frames just run are the save period in seconds times 60, plus ten to spare, so the save
    // has come due and the loop has not left its state.
    EXPECT_EQ(flow.Game().m_State, GameState::WaitingTapToPlay);
    EXPECT_TRUE(log.Contains("Player Data Can't Save", Platform::LogKind::Error));
    const std::string save = flow.Storage().PathOf("data.json");
    // The failed attempt must leave no file behind, not even an empty one.
    EXPECT_EQ(flow.Storage().files.count(save), 0u);

    flow.Storage().failWrites = false;
    ASSERT_TRUE(flow.Player().SaveData());
    // The file holds index 1, reached while writes were failing, so the progress was kept in
    // memory and not rolled back.
    EXPECT_NE(flow.Storage().files.at(save).find("\"m_CurrentLevelIndex\":1"), std::string::npos);
}

TEST(LevelLoopActions, NamesThatAreNoLevelSceneAreLeftOutOfTheSequence) {
    TestSupport::LogCapture log;
    GameFlowSetup setup;
    // Level2 is the one usable entry. The last name would lead to a real level if it were read as
    // a path, but entries are matched as scene names; Main and UIScene exist but are not levels.
    setup.remote["LevelOrder"] =
        R"({"m_LevelList":["NoSuchLevel","","../..","Main","UIScene","Level2","../Scenes/Level3"]})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // The names are searched with their quotes, so the empty one is matched as a pair of quotes
    // and each rejected entry needs its own warning.
    for (const char* name :
         {"\"NoSuchLevel\"", "\"\"", "\"../..\"", "\"Main\"", "\"UIScene\"", "\"../Scenes/Level3\""})
        EXPECT_TRUE(log.Contains(std::string("names ") + name + ", which is not a level scene",
                                 Platform::LogKind::Warning))
            << name;
    // The dropped entries leave no gaps, so index 0 is the first usable name.
    EXPECT_EQ(flow.Game().m_Levels.front(), "Level2");
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level2");
}

TEST(LevelLoopActions, AnOrderWithNoLevelSceneKeepsTheLocalOrder) {
    TestSupport::LogCapture log;
    GameFlowSetup setup;
    // Unlike an empty list, this one has entries and becomes empty only after they are checked;
    // the result is the same fallback.
    setup.remote["LevelOrder"] = R"({"m_LevelList":["NoSuchLevel","UIScene"]})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_TRUE(log.Contains("holds no level scene; using the local order", Platform::LogKind::Warning));
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level1");
}

TEST(LevelLoopActions, ALevelThatFailsToLoadIsSkippedForTheNext) {
    TestSupport::LogCapture log;
    GameFlow flow;
    PlayFirstLevel(flow);
    // The sequence was built while the level existed; by the time it is due it cannot be read.
    flow.Game().m_Levels = {"Level1", "Vanished", "Level3"};
    // Index 0 is completed under the shortened list, so the next step is due to load "Vanished" at
    // index 1.
    flow.Game().CompleteLevel();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Count("LevelCompleteStart") == 1; }));
    flow.Game().NextLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_TRUE(log.Contains("\"Vanished\" could not be loaded; skipping it", Platform::LogKind::Error));
    EXPECT_EQ(SceneNames(*flow.world), "Main,UIScene,Level3");
    // The skip moves the stored index as well, from 1 to 2, so the saved progress names the level
    // that is really open.
    EXPECT_EQ(flow.Game().m_CurrentLevelIndex(), 2);
}

}  // namespace
