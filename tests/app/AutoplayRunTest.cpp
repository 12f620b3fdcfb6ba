// Whole headless runs of the game with the stand-in player, into a fresh data folder: the save file,
// the analytics file and the run report must agree with each other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Options.h"
#include "app/RunFolder.h"
#include "platform/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using RunFolder::ReadAll;

class AutoplayRun : public testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.autoplay = true;
        options.levels = 5;
        options.frames = 20000;  // a safety net: five levels take well under a thousand frames
        options.seed = 11;
        options.dataDir = folder.string();
        options.reportFile = (folder / "report.json").string();
    }

    Gangrun::RunSummary Run() { return Gangrun::RunGame(options, GR_CONTENT_DIR); }
    nlohmann::json Json(const char* name) { return nlohmann::json::parse(ReadAll(folder / name)); }

    TestSupport::TempFolder temp;  // removed with the fixture
    fs::path folder = temp.Path();
    Gangrun::Options options;
};

TEST_F(AutoplayRun, PlaysFiveLevelsAndTheSaveMatchesTheReport) {
    const Gangrun::RunSummary summary = Run();
    ASSERT_EQ(summary.exitCode, Gangrun::kExitOk);
    EXPECT_EQ(summary.levelsEnded, 5);

    const nlohmann::json report = Json("report.json");
    ASSERT_EQ(report["levels"].size(), 5u);
    int completed = 0;
    for (const auto& level : report["levels"]) {
        EXPECT_TRUE(level["result"] == "completed" || level["result"] == "failed") << level;
        // Gang levels and, every few of them, a bonus run with one runner and no gang.
        const std::string scene = level["scene"].get<std::string>();
        const bool bonus = scene.rfind("BonusRun", 0) == 0;
        EXPECT_TRUE(bonus || scene.rfind("Level", 0) == 0) << level;
        completed += level["result"] == "completed";
        // What play did; counts read 0 where the level has none of it.
        for (const char* count : {"members_max", "members_end", "gates", "obstacles_broken"})
            EXPECT_TRUE(level[count].is_number_integer() && level[count].get<int>() >= 0) << level;
        EXPECT_LE(level["members_end"].get<int>(), level["members_max"].get<int>()) << level;
        if (!bonus) {
            EXPECT_GE(level["members_max"].get<int>(), 1) << "every gang level starts with a gang: " << level;
        }
        EXPECT_TRUE(level["distance"].is_number() && level["distance"].get<double>() >= 0.0) << level;
        // A level is played for some seconds, and for no longer than the run lasted.
        EXPECT_GT(level["play_seconds"].get<double>(), 1.0) << level;
        EXPECT_LT(level["play_seconds"].get<double>(), summary.frames / 60.0) << level;
    }
    EXPECT_EQ(report["frames"], summary.frames);
    // The keys of each level in a fixed order, the older ones first, so that readers of the older
    // report keep working.
    const auto ordered = nlohmann::ordered_json::parse(ReadAll(folder / "report.json"));
    for (const auto& level : ordered["levels"]) {
        std::vector<std::string> keys;
        for (const auto& item : level.items())
            keys.push_back(item.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"index", "scene", "result", "coins", "members_max", "members_end",
                                            "gates", "obstacles_broken", "distance", "play_seconds"}));
    }

    // One compact line, in the record's key order, holding what the report shows.
    const std::string saved = ReadAll(folder / "data.json");
    const std::string line = saved.substr(0, saved.find_last_not_of('\n') + 1);
    EXPECT_EQ(line.find('\n'), std::string::npos) << saved;
    EXPECT_EQ(saved.rfind("{\"m_CurrentLevelIndex\":", 0), 0u) << saved;
    const nlohmann::json data = nlohmann::json::parse(saved);
    EXPECT_EQ(data["m_CurrentLevelIndex"], report["level_index"]);
    EXPECT_EQ(data["m_CurrentLevelIndex"], completed);
    EXPECT_EQ(data["m_Currencies"]["m_Coin"]["m_Value"], report["coins"]);
    ASSERT_EQ(data["m_IncrementalData"]["m_Data"].size(), 3u);

    // Every kind of event of the run is in the analytics file.
    std::ifstream analytics(folder / "analytics.jsonl");
    std::map<std::string, int> kinds;
    for (std::string line; std::getline(analytics, line);)
        ++kinds[nlohmann::json::parse(line)["event"].get<std::string>()];
    EXPECT_EQ(kinds["level_started"], 5);
    EXPECT_EQ(kinds["level_completed"] + kinds["level_failed"], 5);
    EXPECT_EQ(kinds["level_completed"], completed);
    EXPECT_GE(kinds["custom"], 1);
    EXPECT_GE(kinds["transaction"], 5);
}

TEST_F(AutoplayRun, TheSameSeedPlaysTheSameRun) {
    Run();
    const std::string first = ReadAll(folder / "report.json");
    fs::remove(folder / "data.json");
    fs::remove(folder / "analytics.jsonl");
    Run();
    EXPECT_EQ(ReadAll(folder / "report.json"), first);
}

TEST_F(AutoplayRun, AWeakerPlayerPlaysItsOwnRunAndTheSameOneAgain) {
    options.levels = 3;
    Run();
    const std::string skilled = ReadAll(folder / "report.json");
    auto runAfresh = [&] {
        fs::remove(folder / "data.json");
        fs::remove(folder / "analytics.jsonl");
        Run();
        return ReadAll(folder / "report.json");
    };
    options.skill = 0.2f;
    const std::string weak = runAfresh();
    EXPECT_NE(weak, skilled) << "a reaction delay and steering error change nothing";
    EXPECT_EQ(runAfresh(), weak);
}

TEST_F(AutoplayRun, ABrokenSaveIsKeptAsideAndTheGameStartsAfresh) {
    {
        std::ofstream broken(folder / "data.json");
        broken << "{\"m_CurrentLevelIndex\": 12, \"m_Curr";
    }
    options.levels = 1;
    ASSERT_EQ(Run().exitCode, Gangrun::kExitOk);
    EXPECT_EQ(ReadAll(folder / "data.json.bad"), "{\"m_CurrentLevelIndex\": 12, \"m_Curr");
    const nlohmann::json report = Json("report.json");
    EXPECT_EQ(report["levels"][0]["index"], 0);
    EXPECT_NO_THROW(Json("data.json"));
}

TEST_F(AutoplayRun, ARemoteConfigSettingOnlyTheSavePeriodKeepsEveryOtherDefault) {
    {
        std::ofstream remote(folder / "remote_config.json");
        remote << R"({"Parameters": {"m_SavePeriod": 5}})";
    }
    options.levels = 2;
    ASSERT_EQ(Run().exitCode, Gangrun::kExitOk);
    // The default level order and upgrade tables are still in play.
    const nlohmann::json report = Json("report.json");
    EXPECT_EQ(report["levels"][0]["scene"], "Level1");
    EXPECT_EQ(Json("data.json")["m_IncrementalData"]["m_Data"].size(), 3u);
}

TEST_F(AutoplayRun, AFrameLimitEndsTheRunThroughTheQuitPath) {
    options.levels.reset();
    options.frames = 40;
    const Gangrun::RunSummary summary = Run();
    EXPECT_EQ(summary.frames, 40);
    EXPECT_TRUE(fs::exists(folder / "data.json"));
    EXPECT_EQ(Json("report.json")["levels"].size(), 0u);
}

}  // namespace
