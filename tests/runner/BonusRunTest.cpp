// The bonus run in the game's own level loop: the stand-in player rides it to its end, the level
// completes and its money reaches the saved balance, scaled by the income upgrade; a runner nobody
// steers falls at a wall and the level fails. The stand-in player's skill counts there too, and what a
// ride pays is tuned to its place in the level order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// One level played headless by the stand-in player of the seed, its data and report in the folder.
Gangrun::Options OneLevelWithTheStandIn(const fs::path& folder, uint32_t seed) {
    Gangrun::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.frames = 20000;
    options.seed = seed;
    options.dataDir = folder.string();
    options.reportFile = (folder / "report.json").string();
    return options;
}

class BonusRunPlay : public testing::Test {
protected:
    // One level played by the stand-in player from the given save; the report.
    nlohmann::json Play(const std::string& save, const fs::path& folder) {
        fs::create_directories(folder);
        RunFolder::WriteAll(folder / "remote.json", kBonusFirst);
        RunFolder::WriteAll(folder / "data.json", save);
        Gangrun::Options options = OneLevelWithTheStandIn(folder, 7);
        options.remoteConfigFile = (folder / "remote.json").string();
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

// The shipped level order from a fresh save, started at a bonus run's place: what the stand-in player
// of a seed and skill collects on its track (the completed screen's reward left out).
struct BonusRide {
    std::string result;
    int64_t trackCoins = 0;
    std::string report;
};

BonusRide RideAt(const fs::path& folder, int64_t startLevel, uint32_t seed, float skill) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Gangrun::Options options = OneLevelWithTheStandIn(folder, seed);
    options.skill = skill;
    options.startLevel = startLevel;
    options.analyticsFile = (folder / "analytics.jsonl").string();
    EXPECT_EQ(Gangrun::RunGame(options, GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    BonusRide ride;
    ride.report = RunFolder::ReadAll(folder / "report.json");
    const nlohmann::json report = nlohmann::json::parse(ride.report);
    EXPECT_EQ(report["levels"][0]["scene"], "BonusRun1")
        << "the shipped order has no bonus run at " << startLevel;
    ride.result = report["levels"][0]["result"].get<std::string>();
    std::ifstream analytics(folder / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("event", "") == "transaction" && event.value("source", "") == "Collectable")
            ride.trackCoins += event["amount"].get<int64_t>();
    }
    return ride;
}

// The cheapest first step of the shipped upgrades: what a player at the first bonus run saves up for.
int64_t CheapestFirstUpgrade() {
    const nlohmann::json remote = nlohmann::json::parse(RunFolder::ReadAll(
        fs::path(GR_CONTENT_DIR) / "Programming" / "Assets" / "Data" / "RemoteVariables.json"));
    int64_t cheapest = 0;
    for (const nlohmann::json& upgrade : remote["m_IncrementalData"]["m_List"]) {
        const int64_t price = upgrade["m_Values"][1]["m_Cost"].get<int64_t>();
        if (cheapest == 0 || price < cheapest) cheapest = price;
    }
    return cheapest;
}

constexpr int64_t kFirstBonusPlace = 5;   // the shipped order's first bonus run
constexpr int64_t kLaterBonusPlace = 11;  // the same scene again, after five more levels

class BonusRunSkill : public testing::TestWithParam<uint32_t> {
protected:
    TestSupport::TempFolder temp;
};

TEST_P(BonusRunSkill, AWeakPlayerCollectsLessThanAStrongOneAndASkilledRideIsATreatNotAJackpot) {
    const uint32_t seed = GetParam();
    const BonusRide strong = RideAt(fs::path(temp.Path()) / "strong", kFirstBonusPlace, seed, 1.0f);
    const BonusRide weak = RideAt(fs::path(temp.Path()) / "weak", kFirstBonusPlace, seed, 0.0f);
    EXPECT_EQ(strong.result, "completed");
    EXPECT_LT(weak.trackCoins, strong.trackCoins) << "skill changes nothing on a bonus run";
    // With no upgrade bought yet, about one of the cheapest upgrades; the income upgrade a player
    // has by then adds a third or so.
    const int64_t price = CheapestFirstUpgrade();
    EXPECT_GE(strong.trackCoins, price * 3 / 4);
    EXPECT_LE(strong.trackCoins, price * 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BonusRunSkill, testing::Values(7u, 11u));

TEST(BonusRunSkillRepeat, TheSameSeedAndSkillRideTheSameRun) {
    TestSupport::TempFolder temp;
    const BonusRide first = RideAt(fs::path(temp.Path()) / "a", kFirstBonusPlace, 7, 0.3f);
    const BonusRide again = RideAt(fs::path(temp.Path()) / "b", kFirstBonusPlace, 7, 0.3f);
    EXPECT_EQ(again.report, first.report);
    EXPECT_EQ(again.trackCoins, first.trackCoins);
}

TEST(BonusRunPayout, ALaterPlaceOfTheSameScenePaysMoreByItsCurve) {
    TestSupport::TempFolder temp;
    const BonusRide first = RideAt(fs::path(temp.Path()) / "first", kFirstBonusPlace, 7, 1.0f);
    const BonusRide later = RideAt(fs::path(temp.Path()) / "later", kLaterBonusPlace, 7, 1.0f);
    ASSERT_EQ(later.result, "completed");
    // The shipped curve gives the second place a fifth more on every piece.
    EXPECT_GT(later.trackCoins, first.trackCoins * 11 / 10);
    EXPECT_LT(later.trackCoins, first.trackCoins * 3 / 2) << "a treat, not a jackpot";
}

TEST(BonusRunPayout, TheFactorFollowsTheCurveAndStaysSane) {
    BonusRunController rules;
    EXPECT_EQ(rules.PayoutFactor(6), 1.0f) << "no curve: the money as laid out";
    rules.m_PayoutByLevel = Platform::AnimationCurve::Linear(6.0f, 1.0f, 30.0f, 3.0f);
    EXPECT_FLOAT_EQ(rules.PayoutFactor(6), 1.0f);
    EXPECT_FLOAT_EQ(rules.PayoutFactor(18), 2.0f);
    EXPECT_FLOAT_EQ(rules.PayoutFactor(90), 3.0f) << "past the last point the last factor holds";
    rules.m_PayoutByLevel = Platform::AnimationCurve::Linear(1.0f, -4.0f, 2.0f, -4.0f);
    EXPECT_EQ(rules.PayoutFactor(1), 0.0f) << "a negative factor is held at nothing";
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
