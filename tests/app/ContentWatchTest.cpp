// gangrun --watch on the game's own content: a level file changed under a running headless game.

#include "ContentWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunFolder.h"
#include "platform/HeadlessHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/services/StandardServices.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// The first level's file, with the name of its root object changed.
void RenameLevelRoot(const fs::path& level, const std::string& from, const std::string& to) {
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(RunFolder::ReadAll(level));
    ASSERT_EQ(scene["objects"][0]["name"], from);
    scene["objects"][0]["name"] = to;
    const auto before = fs::last_write_time(level);
    RunFolder::WriteAll(level, scene.dump(1));
    fs::last_write_time(level, before + std::chrono::seconds(1));  // seen even within the clock's grain
}

TEST(ContentWatch, ALevelFileChangedUnderARunningGameRestartsTheLevelWithIt) {
    TestSupport::TempFolder temp;
    const fs::path content = fs::path(temp.Path()) / "content";
    fs::copy(GR_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path level = content / "Scenes" / "Level1.json";

    Platform::Random::Seed(1);
    Platform::ScopedServices services(Platform::MakeStandardServices({.dataDir = temp / "data"}));
    Platform::World world;
    world.SetContentRoot(content.string());
    Gangrun::WatchContent(world);
    ASSERT_NE(world.Scenes().LoadScene("Main"), nullptr);
    Platform::HeadlessHost host(world);
    ASSERT_TRUE(host.RunUntil([&] { return world.FindObjectByName("Level1 Root") != nullptr; }, 1200));
    host.RunFrames(60);

    TestSupport::LogCapture log;
    RenameLevelRoot(level, "Level1 Root", "Level1 Root (edited)");
    ASSERT_TRUE(
        host.RunUntil([&] { return world.FindObjectByName("Level1 Root (edited)") != nullptr; }, 600));
    EXPECT_TRUE(log.Contains("reloaded Scenes/Level1.json", Platform::LogKind::Info));
    host.RunFrames(2);
    EXPECT_EQ(world.FindObjectByName("Level1 Root"), nullptr);  // the old level went with the restart

    // Saved half-way through an edit: said, and the edited level plays on.
    RunFolder::WriteAll(level, "{\"objects\": [\n");
    host.RunFrames(90);
    EXPECT_TRUE(log.Contains("Scenes/Level1.json does not parse", Platform::LogKind::Error));
    EXPECT_NE(world.FindObjectByName("Level1 Root (edited)"), nullptr);
}

}  // namespace
