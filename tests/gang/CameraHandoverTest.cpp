// The cameras of a level: the start camera frames the gang and eases to the field of view of the
// member's skin; at the start of play it hands over to the play camera.

#include <gtest/gtest.h>

#include "flow/GameFlowFixture.h"
#include "flow/LevelManager.h"
#include "gang/MemberCameraFovController.h"
#include "gang/StartCamController.h"
#include "gang/SteeringFixture.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "support/LogCapture.h"

namespace {

// Builds a level by hand, with a brain on the main camera, two virtual cameras and a level manager
// that holds the start camera, then drives it through raised events and counted frames. A skin's
// ChangeFov is expected to reach the lens through that level manager, while StartCamController,
// placed on the start camera's own object, answers PlayStart. The host, the world and Raise come
// from the base fixture. The last test uses the running game flow instead, to check the easing
// against real game states.
class Cameras : public SteeringTest::SteeringWorld {
protected:
    Cameras() {
        Platform::GameObject* main = world.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Platform::Camera>();
        brain = main->AddComponent<Platform::CameraBrain>();

        Platform::GameObject* startObject = world.CreateObject("Start Camera");
        startCamera = startObject->AddComponent<Platform::VirtualCamera>();
        // Both virtual cameras get priority 10, so priority cannot decide between them; which one
        // is enabled does. The play camera therefore starts disabled.
        startCamera->Priority = 10;
        startCamera->Lens.FieldOfView = 60.0f;
        Platform::GameObject* playObject = world.CreateObject("Play Camera");
        playCamera = playObject->AddComponent<Platform::VirtualCamera>();
        playCamera->Priority = 10;
        playCamera->SetEnabled(false);
        handover = startObject->AddComponent<StartCamController>();
        handover->MainVirtualCamera = playCamera;

        auto* level = world.CreateObject("Level Manager")->AddComponent<Corvane::Managers::LevelManager>();
        level->StartSequenceCamera = startCamera;
    }
    MemberCameraFovController* MakeSkin(float fov) {
        auto* skin = world.CreateObject("Skin")->AddComponent<MemberCameraFovController>();
        skin->MemberFOV = fov;
        return skin;
    }

    Platform::CameraBrain* brain = nullptr;
    Platform::VirtualCamera* startCamera = nullptr;
    Platform::VirtualCamera* playCamera = nullptr;
    StartCamController* handover = nullptr;
};

TEST_F(Cameras, PlayStartHandsTheViewFromTheStartCameraToThePlayCamera) {
    host.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), startCamera);
    Raise("PlayStart");
    // No frame runs after the event, so the swap and the brain's new choice must both hold as soon
    // as Raise returns.
    EXPECT_FALSE(startCamera->IsActiveAndEnabled());
    EXPECT_TRUE(playCamera->IsActiveAndEnabled());
    EXPECT_EQ(brain->ActiveVirtualCamera(), playCamera);
}

TEST_F(Cameras, ADisabledHandoverIgnoresPlayStart) {
    // Only the component is disabled. The start camera shares its object and stays active, so the
    // checks below see an ignored event and not a camera that was off anyway.
    handover->SetEnabled(false);
    Raise("PlayStart");
    EXPECT_TRUE(startCamera->IsActiveAndEnabled());
    EXPECT_FALSE(playCamera->IsActiveAndEnabled());
}

TEST_F(Cameras, WithoutAPlayCameraTheHandoverWarns) {
    TestSupport::LogCapture log;
    handover->MainVirtualCamera = {};
    Raise("PlayStart");
    EXPECT_TRUE(log.Contains("has no MainVirtualCamera", Platform::LogKind::Warning));
}

TEST_F(Cameras, TheStartCameraEasesToTheSkinsFieldOfViewInSeventeenSteps) {
    host.RunFrames(1);
    MemberCameraFovController* skin = MakeSkin(80.0f);
    skin->ChangeFov();
    const float afterFirstStep = startCamera->Lens.FieldOfView;
    EXPECT_GT(afterFirstStep, 60.0f) << "the first step runs at once";
    // Even steps over the 20 degrees would be 20 / 17, about 1.18 each. The bound of 62 leaves
    // room for that but fails an easing that jumps.
    EXPECT_LT(afterFirstStep, 62.0f);

    // Then one step after each physics step: 16 more, the last one landing on the target.
    const int64_t firstStep = Platform::Time::PhysicsStepCount();
    float previous = afterFirstStep;
    // Counts physics steps and not frames, because the easing advances by physics step. A frame
    // without a step leaves the lens unchanged, hence GE and not GT below; the assertion after the
    // loop catches a frame that ran two steps and overshot 15.
    while (Platform::Time::PhysicsStepCount() - firstStep < 15) {
        host.RunFrames(1);
        EXPECT_GE(startCamera->Lens.FieldOfView, previous);
        EXPECT_LE(startCamera->Lens.FieldOfView, 80.0f);
        previous = startCamera->Lens.FieldOfView;
    }
    ASSERT_EQ(Platform::Time::PhysicsStepCount() - firstStep, 15);
    startCamera->Lens.FieldOfView = 50.0f;  // shows whether the easing still runs
    host.RunFrames(1);
    ASSERT_EQ(Platform::Time::PhysicsStepCount() - firstStep, 16);
    // The lens was just set back to 50, so it can only read exactly 80 if this step covers all
    // that is left, here 30 degrees.
    EXPECT_EQ(startCamera->Lens.FieldOfView, 80.0f) << "the last step takes the whole way";
    startCamera->Lens.FieldOfView = 50.0f;
    host.RunFrames(5);
    EXPECT_EQ(startCamera->Lens.FieldOfView, 50.0f) << "and then it has ended";
}

TEST_F(Cameras, DeactivatingTheSkinStopsItsEasing) {
    host.RunFrames(1);
    MemberCameraFovController* first = MakeSkin(90.0f);
    first->ChangeFov();
    host.RunFrames(3);
    first->GetGameObject()->SetActive(false);
    // Read after the deactivation, so that the value compared is the one the skin left behind when
    // it stopped, part of the way to 90.
    const float stopped = startCamera->Lens.FieldOfView;
    host.RunFrames(5);
    EXPECT_EQ(startCamera->Lens.FieldOfView, stopped);

    // The second target lies below the starting 60 while the first easing was heading up to 90, so
    // a leftover of the first would disturb the result. Thirty frames leave room for all seventeen
    // steps.
    MakeSkin(40.0f)->ChangeFov();
    host.RunFrames(30);
    EXPECT_EQ(startCamera->Lens.FieldOfView, 40.0f);
}

TEST_F(Cameras, WithoutALevelManagerTheEasingEndsQuietly) {
    Platform::Destroy(Corvane::Managers::LevelManager::Instance()->GetGameObject());
    TestSupport::LogCapture log;
    MakeSkin(80.0f)->ChangeFov();
    host.RunFrames(20);
    // 60 is the value given in the fixture's constructor, so not even the immediate first step may
    // have reached the lens.
    EXPECT_EQ(startCamera->Lens.FieldOfView, 60.0f);
    EXPECT_EQ(log.Count(Platform::LogKind::Error) + log.Count(Platform::LogKind::Exception), 0u);
}

// In the running game: the skin choice moves the start camera while the level waits for the tap, and
// no longer once play runs (the start camera is not live then).
TEST(CamerasInTheLevelLoop, ASkinChangeDuringPlayLeavesTheStartCameraAlone) {
    FlowTest::GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(FlowTest::GameState::WaitingTapToPlay));
    Platform::VirtualCamera* start = Corvane::Managers::LevelManager::Instance()->StartSequenceCamera.Get();
    ASSERT_NE(start, nullptr);
    flow.host->RunFrames(60);  // the level's own members have chosen their skins and eased the camera
    auto* skin = flow.world->CreateObject("Skin")->AddComponent<MemberCameraFovController>();
    skin->MemberFOV = 45.0f;
    skin->ChangeFov();
    flow.host->RunFrames(30);
    EXPECT_FLOAT_EQ(start->Lens.FieldOfView, 45.0f);

    flow.Tap();
    ASSERT_TRUE(flow.RunUntilState(FlowTest::GameState::WaitingPlayerAct));
    // No steering is simulated; the flag is set directly so that the game can go on from
    // WaitingPlayerAct to Playing.
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(FlowTest::GameState::Playing));
    // The same skin gets a target other than 45, so a change let through during play would show in
    // the lens.
    skin->MemberFOV = 75.0f;
    skin->ChangeFov();
    flow.host->RunFrames(30);
    EXPECT_FLOAT_EQ(start->Lens.FieldOfView, 45.0f);
}

}  // namespace
