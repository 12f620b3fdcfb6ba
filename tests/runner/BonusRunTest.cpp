// The bonus run in the game's own level loop: the stand-in player rides it to its end, the level
// completes and its money reaches the saved balance, scaled by the income upgrade; a runner nobody
// steers falls at a wall and the level fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Options.h"
#include "app/RunFolder.h"
#include "flow/GameFlowFixture.h"
#include "platform/services/TempFolder.h"
#include "runner/BonusRunController.h"
#include "runner/Runner.h"

namespace {

namespace fs = std::filesystem;
using FlowTest::GameFlow;
using FlowTest::GameFlowSetup;
using FlowTest::GameState;

constexpr const char* kBonusFirst = R"({"LevelOrder": {"m_LevelList": ["BonusRun1", "Level1"]}})";

class BonusRunPlay : public testing::Test {
protected:
    // One level played by the stand-in player from the given save; the report.
    nlohmann::json Play(const std::string& save, const fs::path& folder) {
        fs::create_directories(folder);
        RunFolder::WriteAll(folder / "remote.json", kBonusFirst);
        RunFolder::WriteAll(folder / "data.json", save);
        Gangrun::Options options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 1;
        options.frames = 20000;
        options.seed = 7;
        options.dataDir = folder.string();
        options.remoteConfigFile = (folder / "remote.json").string();
        options.reportFile = (folder / "report.json").string();
        const Gangrun::RunSummary summary = Gangrun::RunGame(options, GR_CONTENT_DIR);
        EXPECT_EQ(summary.exitCode, Gangrun::kExitOk);
        return nlohmann::json::parse(RunFolder::ReadAll(folder / "report.json"));
    }

    TestSupport::TempFolder temp;
};

TEST_F(BonusRunPlay, TheStandInPlayerRidesItToTheEndAndTheMoneyIsCreditedByIncome) {
    // No coins to spend, so the stand-in player buys nothing before the run.
    const std::string plain = R"({"m_CurrentLevelIndex":0,"m_Currencies":{"m_Coin":{"m_Value":0}}})";
    const std::string rich = R"({"m_CurrentLevelIndex":0,"m_Currencies":{"m_Coin":{"m_Value":0}},)"
                             R"("m_IncrementalData":{"m_Data":[{"m_Id":"Income","m_LevelIndex":6}]}})";
    const nlohmann::json first = Play(plain, fs::path(temp.Path()) / "plain");
    ASSERT_EQ(first["levels"].size(), 1u);
    const nlohmann::json& level = first["levels"][0];
    EXPECT_EQ(level["scene"], "BonusRun1");
    EXPECT_EQ(level["result"], "completed") << level;
    EXPECT_GT(level["coins"].get<int>(), 0);
    EXPECT_EQ(first["level_index"], 1) << "completing moves on to the next level";
    const nlohmann::json saved =
        nlohmann::json::parse(RunFolder::ReadAll(fs::path(temp.Path()) / "plain" / "data.json"));
    EXPECT_GE(saved["m_Currencies"]["m_Coin"]["m_Value"].get<int64_t>(), level["coins"].get<int64_t>())
        << "the level's money reaches the saved balance";

    const nlohmann::json second = Play(rich, fs::path(temp.Path()) / "rich");
    EXPECT_EQ(second["levels"][0]["result"], "completed");
    EXPECT_GT(second["levels"][0]["coins"].get<int>(), level["coins"].get<int>())
        << "the same ride pays more with the income upgrade";
}

TEST_F(BonusRunPlay, AStartLevelPlaysThatLevelAndKeepsTheRestOfTheSave) {
    // The shipped order holds a bonus run at index 3; the save's coins and settings stay.
    const fs::path folder = fs::path(temp.Path()) / "start";
    fs::create_directories(folder);
    RunFolder::WriteAll(folder / "data.json",
                        R"({"m_CurrentLevelIndex":0,"m_Currencies":{"m_Coin":{"m_Value":7}}})");
    Gangrun::Options options;
    options.headless = true;
    options.levels = 1;
    options.frames = 3;
    options.startLevel = 3;
    options.dataDir = folder.string();
    options.reportFile = (folder / "report.json").string();
    ASSERT_EQ(Gangrun::RunGame(options, GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    const nlohmann::json saved = nlohmann::json::parse(RunFolder::ReadAll(folder / "data.json"));
    EXPECT_EQ(saved["m_CurrentLevelIndex"], 3);
    EXPECT_EQ(saved["m_Currencies"]["m_Coin"]["m_Value"], 7);
}

TEST(BonusRunLoop, ARunnerNobodySteersFallsAtAWallBeforeTheFinishAndTheLevelFails) {
    GameFlowSetup setup;
    setup.remote["LevelOrder"] = R"({"m_LevelList":["BonusRun1"]})";
    GameFlow flow(setup);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
    // Without the hold switch the runner rides on its own, straight down the middle.
    flow.Remote().m_Parameters.m_CharacterStopAction = false;
    flow.Tap();
    ASSERT_TRUE(flow.RunUntil(
        [&] {
            if (flow.Game().m_State == GameState::WaitingPlayerAct) flow.Game().m_IsPlayerAct = true;
            return flow.Game().m_State == GameState::Playing;
        },
        600));
    auto* rules = flow.world->FindFirstObjectOfType<BonusRunController>();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(flow.RunUntilState(GameState::Failed, 3000));
    EXPECT_TRUE(rules->Ended());
    const auto* runner = rules->m_Runner.Get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->m_AnimState, Corvane::RunnerGenerator::Runner::AnimationState::Death);
    EXPECT_GT(rules->Progress(), 0.05f);
    EXPECT_LT(rules->Progress(), 0.75f) << "straight down the middle meets a wall it cannot pass";
    const float stoppedAt = rules->Progress();
    flow.host->RunFrames(60);
    EXPECT_EQ(rules->Progress(), stoppedAt) << "a fallen runner stays down";
    EXPECT_EQ(flow.Count("LevelFailStart"), 1u);
}

}  // namespace
