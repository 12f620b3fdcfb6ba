/*
 * Starts whole headless runs and checks the summary they return. A good run plays exactly the
 * frames asked for, while a content folder that does not exist gives the no-content code with zero
 * frames played. Content that exists but lacks the interface or every level must end the run early
 * and log why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "GameRun.h"
#include "Options.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

namespace {

TEST(GameRun, RunsTheRequestedFramesOnTheGameContent) {
    Gangrun::Options options;
    options.headless = true;
    options.frames = 30;
    const Gangrun::RunSummary summary = Gangrun::RunGame(options, GR_CONTENT_DIR);
    EXPECT_EQ(summary.exitCode, Gangrun::kExitOk);
    EXPECT_EQ(summary.frames, 30);
}

TEST(GameRun, AFolderWithoutTheMainSceneFails) {
    Gangrun::Options options;
    options.headless = true;
    options.frames = 3;
    const Gangrun::RunSummary summary = Gangrun::RunGame(options, "/nonexistent-gangrun-content");
    EXPECT_EQ(summary.exitCode, Gangrun::kExitNoContent);
    EXPECT_EQ(summary.frames, 0);
}

// One way to make content unplayable: breakIt receives the root of a fresh copy and may delete
// freely, and error is text the run must log.
struct BrokenContent {
    const char* what;
    std::function<void(const std::filesystem::path& root)> breakIt;
    const char* error;
};

// Where nothing can be played the run ends at once with an error status, not with a frozen loop.
TEST(GameRun, ContentWithoutTheInterfaceOrWithoutAnyLevelEndsWithAnError) {
    namespace fs = std::filesystem;
    const BrokenContent cases[] = {
        {"no interface scene", [](const fs::path& root) { fs::remove(root / "Scenes/UIScene.json"); },
         "the interface scene \"UIScene\" is missing or broken; the game cannot go on"},
        {"no level scene",
         [](const fs::path& root) {
             // Main and the interface scene stay, so the missing levels are the only reason to
             // stop.
             for (const auto& entry : fs::directory_iterator(root / "Scenes")) {
                 const std::string name = entry.path().filename().string();
                 if (name != "Main.json" && name != "UIScene.json") fs::remove(entry.path());
             }
         },
         "no level of the sequence can be loaded; the game cannot go on"},
    };
    for (const BrokenContent& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempFolder content;
        // A new data folder for each case keeps one run's save from reaching the next.
        TestSupport::TempFolder data;
        fs::copy(GR_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
        c.breakIt(content.Path());
        TestSupport::LogCapture log;
        Gangrun::Options options;
        options.headless = true;
        options.frames = 600;
        options.dataDir = data.Path();
        const Gangrun::RunSummary summary = Gangrun::RunGame(options, content.Path());
        EXPECT_EQ(summary.exitCode, Gangrun::kExitNoContent);
        // Fewer frames than the limit proves that the run stopped by itself instead of idling
        // until the limit.
        EXPECT_LT(summary.frames, 600);
        EXPECT_TRUE(log.Contains(c.error, Platform::LogKind::Error));
    }
}

}  // namespace
