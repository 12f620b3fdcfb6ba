/*
 * Checks that a component on one camera's object replaces the global fog switch for that camera's
 * render only. A probe system takes the renderer's place and writes down RenderSettings::fog at
 * the moment each camera is drawn, so a test sets the switch, runs one frame and reads the record.
 * Two cameras exist and only the first has the component; the second shows whether the switch was
 * put back in between.
 */
#include "core/NoFogForCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/Camera.h"
#include "platform/RenderSettings.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Utilities::NoFogForCamera;
using Platform::RenderSettings;

// Stands in for the renderer: notes the fog switch each camera renders with.
struct FogProbe final : Platform::FrameSystem {
    // One entry per RenderCamera call in render order. It keeps growing over frames, so a test
    // that runs several has to clear it.
    std::vector<std::pair<std::string, bool>> renders;
    // Called after the switch has been noted, so a callback that destroys the camera cannot change
    // that camera's entry.
    std::function<void(Platform::Camera&)> duringRender;
    void RenderCamera(Platform::World&, Platform::Camera& camera) override {
        renders.emplace_back(camera.Name(), RenderSettings::fog);
        if (duringRender) duringRender(camera);
    }
};

class NoFogForCameraTest : public CoreTest::CoreFixture {
protected:
    NoFogForCameraTest() {
        // The world owns the probe, so this raw pointer is good only as long as the world is.
        probe = static_cast<FogProbe*>(&world.AddSystem(std::make_unique<FogProbe>()));
        Platform::GameObject* a = world.CreateObject("Sky Camera");
        a->AddComponent<Platform::Camera>()->depth = 0;
        noFog = a->AddComponent<NoFogForCamera>();
        Platform::GameObject* b = world.CreateObject("Game Camera");
        // The lower depth renders first, which puts Sky Camera at renders[0] and Game Camera at
        // renders[1].
        b->AddComponent<Platform::Camera>()->depth = 1;
    }

    FogProbe* probe;
    NoFogForCamera* noFog;
};

TEST_F(NoFogForCameraTest, CameraRendersWithItsOwnSettingAndOthersKeepTheScenes) {
    struct Case {
        bool sceneFog;
        bool allowFog;
    };
    // For {true, false} the record must read false, then true, and the switch must end as true.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.sceneFog) + std::to_string(c.allowFog));
        RenderSettings::fog = c.sceneFog;
        noFog->AllowFog = c.allowFog;
        probe->renders.clear();
        host.RunFrames(1);
        ASSERT_EQ(probe->renders.size(), 2u);
        EXPECT_EQ(probe->renders[0], std::make_pair(std::string("Sky Camera"), c.allowFog));
        EXPECT_EQ(probe->renders[1], std::make_pair(std::string("Game Camera"), c.sceneFog));
        EXPECT_EQ(RenderSettings::fog, c.sceneFog) << "restored after the camera rendered";
    }
}

TEST_F(NoFogForCameraTest, DisabledItLeavesTheSceneSetting) {
    RenderSettings::fog = true;
    noFog->SetEnabled(false);
    host.RunFrames(1);
    ASSERT_EQ(probe->renders.size(), 2u);
    EXPECT_TRUE(probe->renders[0].second);
}

TEST_F(NoFogForCameraTest, RemovedWhileItsCameraRendersItStillPutsTheSwitchBack) {
    RenderSettings::fog = true;
    probe->duringRender = [&](Platform::Camera& camera) {
        if (camera.Name() == "Sky Camera") world.Destroy(camera.GetGameObject());
    };
    host.RunFrames(1);
    ASSERT_EQ(probe->renders.size(), 2u);
    // AllowFog is not set in this test, so the false comes from its default.
    EXPECT_FALSE(probe->renders[0].second);
    EXPECT_TRUE(probe->renders[1].second) << "the next camera sees the scene's fog again";
    EXPECT_TRUE(RenderSettings::fog);
}

TEST_F(NoFogForCameraTest, WithoutACameraItWarns) {
    TestSupport::LogCapture log;
    world.CreateObject("Lonely")->AddComponent<NoFogForCamera>();
    EXPECT_TRUE(log.Contains("has no Camera", Platform::LogKind::Warning));
}

}  // namespace
