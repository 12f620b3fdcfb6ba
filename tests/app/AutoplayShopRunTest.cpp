// A whole headless run in which the stand-in player goes shopping: what it bought is paid through the
// coin operations as "shop" transactions, saved with its state and worn, and the run's recording
// plays back to the same save file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Options.h"
#include "app/RunFolder.h"
#include "platform/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using RunFolder::ReadAll;

TEST(AutoplayShopRun, WhatTheStandInPlayerBuysIsPaidSavedWornAndReplayed) {
    TestSupport::TempFolder temp;
    const fs::path root = temp.Path(), played = root / "played", replayed = root / "replayed";
    fs::create_directories(played);
    fs::create_directories(replayed);
    Gangrun::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 3;
    options.frames = 20000;
    options.seed = 5;  // a seed whose player visits the shop in the first levels
    options.dataDir = played.string();
    options.recordFile = (root / "run.jsonl").string();
    ASSERT_EQ(Gangrun::RunGame(options, GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);

    const nlohmann::json data = nlohmann::json::parse(ReadAll(played / "data.json"));
    const nlohmann::json& shop = data["m_ShopData"];
    ASSERT_FALSE(shop["m_Equipped"].empty()) << shop;
    for (const auto& equipped : shop["m_Equipped"]) {
        bool bought = false;
        for (const auto& item : shop["m_Items"])
            bought |= item["m_Id"] == equipped["m_Id"] && item["m_State"] == 3;
        EXPECT_TRUE(bought) << equipped;
    }
    int shopTransactions = 0;
    std::istringstream lines(ReadAll(played / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("source", "") != "shop") continue;
        ++shopTransactions;
        EXPECT_EQ(event["currency"], "coin");
        EXPECT_LE(event["amount"].get<int64_t>(), 0);
        EXPECT_TRUE(event["params"]["item"].is_string()) << event;
    }
    EXPECT_GE(shopTransactions, 1);

    Gangrun::Options replay;
    replay.headless = true;
    replay.replayFile = options.recordFile;
    replay.dataDir = replayed.string();
    ASSERT_EQ(Gangrun::RunGame(replay, GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    EXPECT_EQ(ReadAll(replayed / "data.json"), ReadAll(played / "data.json"));
}

}  // namespace
