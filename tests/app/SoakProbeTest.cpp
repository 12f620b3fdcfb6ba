#include <gtest/gtest.h>

#include "SoakProbe.h"
#include "platform/SceneManager.h"
#include "support/LogCapture.h"

namespace {

TEST(SoakProbe, ObjectsLeftBehindByALevelFailTheRunButASteadyCountDoesNot) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    world.Scenes().CreateScene("UIScene");
    Gangrun::SoakProbe probe;
    TestSupport::LogCapture log;
    probe.Sample(world, 1);  // the baseline, after the first level
    probe.Sample(world, 2);
    EXPECT_FALSE(probe.Failed());

    // While a level scene is loaded nothing is measured.
    Platform::Scene* level = world.Scenes().CreateScene("Level1");
    probe.Sample(world, 3);
    EXPECT_FALSE(probe.Failed());
    world.Scenes().UnloadSceneNow(*level);

    world.CreateObject("Leftover");
    probe.Sample(world, 3);
    EXPECT_TRUE(probe.Failed());
    EXPECT_TRUE(log.Contains("soak: level 3 left", Platform::LogKind::Error));
}

}  // namespace
