#include <gtest/gtest.h>

#include "GameRun.h"
#include "Options.h"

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

}  // namespace
