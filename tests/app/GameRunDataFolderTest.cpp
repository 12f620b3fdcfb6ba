// A run given no data folder keeps the player's save where the host it runs on says saves go.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "Options.h"
#include "platform/services/TempFolder.h"
#include "support/ScopedEnvironment.h"

namespace {

TEST(GameRunDataFolder, AHeadlessRunWithoutDataSavesInTheHostsFolder) {
    TestSupport::TempFolder temp;
    TestSupport::ScopedEnvironment xdg("XDG_DATA_HOME", temp.Path().c_str());
    Gangrun::Options options;
    options.headless = true;
    options.frames = 5;
    const Gangrun::RunSummary summary = Gangrun::RunGame(options, GR_CONTENT_DIR);
    ASSERT_EQ(summary.exitCode, Gangrun::kExitOk);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "gangrun/data.json"));
}

}  // namespace
