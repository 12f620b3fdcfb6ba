/*
 * Checks how the game manager builds and indexes the level sequence, corrects delays, picks a
 * debug level, saves progress and limits the states run in one frame. Most tests bring the full
 * game to the tap screen and then inspect or change the manager; what start-up must already see is
 * given before the fixture is built or before its first frame. The last test assembles a bare
 * world by hand so that it can control the loop's states completely.
 */
#include <gtest/gtest.h>

#include "flow/FlowTestActions.h"
#include "flow/GameFlowFixture.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"

using FlowTest::GameFlow;
using FlowTest::GameFlowSetup;
using FlowTest::GameState;

namespace {

struct SequenceCase {
    const char* name;
    // Counted from one: with five levels, 3 loops Level3 to Level5, and 6 lies past the list, so
    // nothing loops.
    int32_t startLoopLevel;
    size_t expectedSize;
    // An index may lie at or beyond expectedSize, which is how the wrapping is tested.
    std::vector<std::pair<int32_t, const char*>> levels;  // index -> scene
};

class LevelSequence : public testing::TestWithParam<SequenceCase> {};

// Start-up has already registered a sequence when the five names are put in place, so the size
// check also shows that a second RegisterLevels replaces the list instead of adding to it.
TEST_P(LevelSequence, IsTheOriginListThenTheLoopedPartRepeated) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Remote().m_LevelOrderData.m_LevelList = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    flow.Remote().m_Parameters.m_StartLoopLevel = GetParam().startLoopLevel;
    flow.Game().RegisterLevels();
    EXPECT_EQ(flow.Game().m_Levels.size(), GetParam().expectedSize);
    for (const auto& [index, scene] : GetParam().levels)
        EXPECT_EQ(flow.Game().GetLevel(index), scene) << "index " << index;
}

// With five levels looping from 3 the size is 5 + 100 * 3 = 305. Index 304 is 299 past the first
// pass, and 299 % 3 = 2 picks the third looped scene, Level5; index 305 gives 300 % 3 = 0 and so
// Level3 again.
INSTANTIATE_TEST_SUITE_P(
    GameManager, LevelSequence,
    testing::Values(
        SequenceCase{
            "LoopFromThree",
            3,
            5 + 100 * 3,
            {{0, "Level1"}, {4, "Level5"}, {5, "Level3"}, {7, "Level5"}, {8, "Level3"}, {304, "Level5"}}},
        SequenceCase{"LoopEverything", 1, 5 * 101, {{5, "Level1"}, {9, "Level5"}, {504, "Level5"}}},
        SequenceCase{"LoopNothing", 6, 5, {{0, "Level1"}, {4, "Level5"}}},
        // Past the end the looped part goes on repeating (and a list that loops nothing starts over).
        SequenceCase{
            "PastTheEndWraps", 3, 305, {{305, "Level3"}, {306, "Level4"}, {307, "Level5"}, {308, "Level3"}}},
        SequenceCase{"PastTheEndWithoutLoop", 6, 5, {{5, "Level1"}, {7, "Level3"}}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(GameManager, AnEmptySequenceGivesNoLevelAndSaysSo) {
    TestSupport::LogCapture log;
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // Emptied by hand after start-up, since an empty remote order falls back to the local one and
    // would not produce this case.
    flow.Game().m_Levels.clear();
    EXPECT_EQ(flow.Game().GetLevel(0), "");
    EXPECT_TRUE(log.Contains("level sequence is empty", Platform::LogKind::Error));
}

TEST(GameManager, AnEmptyRemoteLevelOrderKeepsTheLocalOrder) {
    GameFlowSetup setup;
    // The key is present and its JSON is well formed, so this covers an empty list rather than a
    // missing or unreadable value.
    setup.remote["LevelOrder"] = R"({"m_LevelList":[]})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(flow.Game().GetLevel(0), "Level1");
}

TEST(GameManager, AStateDelayOutOfRangeIsBroughtIntoRangeBeforeTheLoopStarts) {
    GameFlow flow;
    // The asset is edited after the scene has loaded but before the first frame, so the correction
    // has to happen as the loop starts.
    auto* states = Corvane::LevelLoop::LevelLoopStateDB::Instance();
    ASSERT_NE(states, nullptr);
    Corvane::Core::LevelLoop::State* clear = states->GetItem("LevelClear");
    ASSERT_NE(clear, nullptr);
    clear->m_StartDelay = 1e9f;  // the first state: the level would never be set up
    TestSupport::LogCapture log;
    // 1200 frames instead of the default 600, because the corrected delay is still waited out.
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay, 20 * 60));
    EXPECT_FLOAT_EQ(clear->m_StartDelay, Corvane::Core::LevelLoop::State::kDelayRange[1]);
    EXPECT_TRUE(log.Contains("m_StartDelay", Platform::LogKind::Warning));
}

TEST(GameManager, ASavedIndexPastTheSequenceWrapsIntoTheLoopedPart) {
    GameFlowSetup setup;
    // 35 scenes (30 levels and 5 bonus runs) looping from 3: 35 + 100 * 33 = 3335 entries; 3335 is the
    // first index past the end.
    setup.files["data.json"] = R"({"m_CurrentLevelIndex":3335})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // Slot 2 holds the level, after the main scene and the interface. The looped part has 33
    // entries, and (3335 - 35) % 33 = 0 selects its first, Level3.
    EXPECT_EQ(flow.world->Scenes().GetSceneAt(2)->Name(), "Level3");
}

TEST(GameManager, StartUpWithALevelOpenMakesItTheDebugLevelAndReloadsTheInterface) {
    GameFlow flow;
    // Both scenes are opened before the first frame, so start-up finds them beside the main scene.
    ASSERT_NE(flow.world->Scenes().LoadScene("UIScene"), nullptr);
    ASSERT_NE(flow.world->Scenes().LoadScene("Level4"), nullptr);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(flow.Game().m_DebugSceneName, "Level4");
    // Without the remote debug flag the sequence is played as usual.
    EXPECT_EQ(flow.world->Scenes().SceneCount(), 3u);
    // Three scenes in this order mean that the opened Level4 is gone and that the interface is
    // there once, not twice.
    EXPECT_EQ(flow.world->Scenes().GetSceneAt(1)->Name(), "UIScene");
    EXPECT_EQ(flow.world->Scenes().GetSceneAt(2)->Name(), "Level1");
}

TEST(GameManager, WithTheDebugFlagTheDebugLevelIsPlayed) {
    GameFlowSetup setup;
    // The one difference from the previous test's setup; it turns the scene in slot 2 from Level1
    // into Level4.
    setup.remote["Parameters"] = R"({"m_IsDebug":true})";
    GameFlow flow(setup);
    ASSERT_NE(flow.world->Scenes().LoadScene("UIScene"), nullptr);
    ASSERT_NE(flow.world->Scenes().LoadScene("Level4"), nullptr);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(flow.world->Scenes().GetSceneAt(2)->Name(), "Level4");
}

TEST(GameManager, StartUpWithOnlyTheMainSceneHasNoDebugLevel) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    EXPECT_EQ(flow.Game().m_DebugSceneName, "");
}

TEST(GameManager, SavesEverySavePeriodAndRestartsTheCount) {
    GameFlowSetup setup;
    setup.remote["Parameters"] = R"({"m_SavePeriod":5})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    const std::string path = flow.Storage().PathOf("data.json");
    // With any earlier save removed and the count at zero, a file found later must come from the
    // periodic save.
    flow.Storage().files.erase(path);
    flow.Game().m_SaveTime = 0.0f;
    flow.host->RunFrames(298);  // 298/60 s: not yet
    EXPECT_EQ(flow.Storage().files.count(path), 0u);
    flow.host->RunFrames(3);  // the period is reached on frame 300 (or 301, by float rounding)
    EXPECT_EQ(flow.Storage().files.count(path), 1u);
    // A save on frame 300 leaves one frame of 1/60 s on the count and a save on frame 301 leaves
    // none; a count that had not restarted would be near five seconds.
    EXPECT_LT(flow.Game().m_SaveTime, 2.0f / 60.0f);
}

TEST(GameManager, QuittingSavesTheCurrentProgress) {
    GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    flow.Player().m_Data.m_CurrentLevelIndex = 7;
    // No frame runs between the change of index and this call, so a 7 in the file cannot come from
    // the periodic save.
    Platform::Services::GetApplication().Quit();
    std::string saved;
    ASSERT_TRUE(flow.Storage().ReadText(flow.Storage().PathOf("data.json"), saved));
    EXPECT_NE(saved.find("\"m_CurrentLevelIndex\":7"), std::string::npos) << saved;
}

}  // namespace

namespace {

TEST(GameManagerLoop, StatesThatNeverWaitStillGiveTheFrameBack) {
    TestSupport::LogCapture log;
    Platform::World world;
    world.Scenes().CreateScene("Main");
    world.CreateObject("Bus")->AddComponent<Corvane::Managers::EventManager>();
    auto* game = world.CreateObject("Game")->AddComponent<Corvane::Managers::GameManager>();
    auto* a = world.Assets().Create<Corvane::Core::LevelLoop::State>("A");
    auto* b = world.Assets().Create<Corvane::Core::LevelLoop::State>("B");
    // With zero frames this action ends without waiting, and with no journal set its notes are
    // dropped.
    auto* instant = world.Assets().Create<FlowTest::TestAction>("Instant");
    a->m_Action = Platform::Ref<Corvane::Core::LevelLoop::StateAction>(instant);
    b->m_Action = a->m_Action;
    // A and B link to each other, so the loop has no end of its own and only the limit per frame
    // stops it.
    a->m_NextState = Platform::Ref<Corvane::Core::LevelLoop::State>(b);
    b->m_NextState = Platform::Ref<Corvane::Core::LevelLoop::State>(a);
    int starts = 0;
    Corvane::Managers::EventManager::StartListening(
        "AStart", Corvane::Managers::EventListener([&](const Corvane::Managers::EventParams&) { ++starts; }));

    // The loop starts from this state, so it has to be set before the task begins.
    game->m_CurrentLevelState = Platform::Ref<Corvane::Core::LevelLoop::State>(a);
    game->StartTask(game->DoLevelLoop());
    // StartTask already runs the first batch, before any host exists.
    EXPECT_EQ(starts, 32) << "half of the 64 states run in the first frame are A";
    EXPECT_TRUE(log.Contains("states in one frame", Platform::LogKind::Warning));
    Platform::HeadlessHost(world).RunFrames(2);
    // The first batch and two more frames give 3 * 32 = 96 starts of A, so each frame gets a full
    // batch again.
    EXPECT_EQ(starts, 96);
}

}  // namespace
