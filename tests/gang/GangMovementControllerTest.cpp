// Steering and forward motion of the gang: drags set the target offset within the gang's limits, the
// formation eases there once play runs, and the gang advances only while play runs (and, in the hold
// mode, only while a finger is down).

#include <gtest/gtest.h>

#include "gang/GangMovementController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/SteeringFixture.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace {

class GangMovement : public SteeringTest::SteeringWorld {
protected:
    GangMovementController* Make(float sensitivity = 1.0f, glm::vec2 limits = {-3.0f, 3.0f}) {
        gang = MakeGang(sensitivity, limits);
        mover = gang->GetGameObject()->AddComponent<GangMovementController>();
        mover->MemberPositions = memberPositions;
        return mover;
    }
    // A drag of dx pixels spread over `frames` frames, starting next frame; runs until it lifts.
    void Drag(float dx, int32_t frames = 4) {
        script->Drag(0, NextFrame(), frames, {500, 300}, {500 + dx, 300});
        host.RunFrames(frames + 2);
    }
    float FormationX() const { return memberPositions->LocalPosition().x; }
    float GangZ() const { return gang->GetTransform()->Position().z; }

    GangSettings* gang = nullptr;
    GangMovementController* mover = nullptr;
};

struct DragCase {
    const char* name;
    float sensitivity;
    glm::vec2 limits;
    std::vector<float> drags;  // pixels, one drag after the other
    float expectedTarget;
};

TEST_F(GangMovement, DragsMoveTheTargetByTheSensitivityWithinTheLimits) {
    const DragCase cases[] = {
        {"right", 1.0f, {-3, 3}, {150}, 1.5f},
        {"left, doubled sensitivity", 2.0f, {-3, 3}, {-100}, -2.0f},
        {"past the right limit", 1.0f, {-3, 3}, {1000}, 3.0f},
        {"past the left limit", 1.0f, {-2, 4}, {-900}, -2.0f},
        {"back off the limit at once", 1.0f, {-3, 3}, {1000, -100}, 2.0f},
        {"to and fro", 1.0f, {-3, 3}, {120, -200, 30}, -0.5f},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (mover) Platform::Destroy(gang->GetGameObject());
        Make(c.sensitivity, c.limits);
        host.RunFrames(1);
        for (float dx : c.drags)
            Drag(dx);
        EXPECT_NEAR(mover->TargetOffset(), c.expectedTarget, 1e-4f);
    }
}

TEST_F(GangMovement, ADragBeforePlayMovesOnlyTheTargetAndTheFormationSlidesThereOncePlayStarts) {
    Make();
    SetHoldMode(false);
    host.RunFrames(1);
    Drag(200);
    EXPECT_NEAR(mover->TargetOffset(), 2.0f, 1e-4f);
    EXPECT_EQ(FormationX(), 0.0f) << "no motion before play";
    const float z = GangZ();

    Raise("PlayStart");
    ASSERT_TRUE(gang->IsGameStarted);
    host.RunFrames(1);
    EXPECT_NEAR(FormationX(), 1.8f, 1e-4f) << "90 % of the way in one frame";
    host.RunFrames(1);
    EXPECT_NEAR(FormationX(), 1.98f, 1e-4f);
    EXPECT_LT(GangZ(), z) << "the gang advances along the engine's forward (-z) without a finger";

    Raise("PlayEnd");
    const float stoppedZ = GangZ();
    host.RunFrames(5);
    EXPECT_EQ(GangZ(), stoppedZ);
}

TEST_F(GangMovement, ForwardSpeedIsPerSecondOfFrameTime) {
    Make();
    SetHoldMode(false);
    gang->m_VerticalMoveSpeed = 7.0f;
    gang->IsGameStarted = true;
    host.RunFrames(1);
    const float z = GangZ();
    host.RunFrames(50);  // one second
    EXPECT_NEAR(z - GangZ(), 7.0f, 1e-3f);
}

TEST_F(GangMovement, InHoldModeTheGangAdvancesOnlyWhileAFingerIsDownButStillEasesSideways) {
    Make();
    SetHoldMode(true);
    gang->IsGameStarted = true;
    host.RunFrames(1);
    const float z0 = GangZ();
    host.RunFrames(3);
    EXPECT_EQ(GangZ(), z0) << "no finger, no advance";

    // Hold and drag right, then lift: the formation keeps easing to the target after the lift.
    const int64_t start = NextFrame();
    script->Drag(0, start, 2, {300, 300}, {500, 300});
    host.RunFrames(2);
    EXPECT_TRUE(mover->Holding());
    EXPECT_LT(GangZ(), z0);
    host.RunFrames(2);  // the drag ends and the finger lifts
    EXPECT_FALSE(mover->Holding());
    const float zLifted = GangZ();
    const float xLifted = FormationX();
    host.RunFrames(3);
    EXPECT_EQ(GangZ(), zLifted);
    EXPECT_GT(FormationX(), xLifted);
    EXPECT_NEAR(FormationX(), 2.0f, 1e-2f);

    // Touching again resumes the advance.
    script->Down(NextFrame(), 1, {100, 100});
    host.RunFrames(2);
    EXPECT_LT(GangZ(), zLifted);
}

TEST_F(GangMovement, LiftingOneOfTwoFingersStopsTheAdvance) {
    Make();
    SetHoldMode(true);
    gang->IsGameStarted = true;
    host.RunFrames(1);
    script->Down(NextFrame(), 0, {100, 100}).Down(NextFrame(), 1, {200, 100});
    host.RunFrames(2);
    EXPECT_TRUE(mover->Holding());
    script->Up(NextFrame(), 1, {200, 100});
    host.RunFrames(1);
    EXPECT_FALSE(mover->Holding()) << "one finger is still down, but any lift counts";
    const float z = GangZ();
    host.RunFrames(2);
    EXPECT_EQ(GangZ(), z);
}

TEST_F(GangMovement, AFrameLongerThanOneSecondAdvancesByOneSecondOfSpeedOnly) {
    Make();
    SetHoldMode(false);
    gang->m_VerticalMoveSpeed = 4.0f;
    gang->IsGameStarted = true;
    host.RunFrames(1);
    const float previousCap = Platform::Time::MaximumDeltaTime();
    Platform::Time::SetMaximumDeltaTime(10.0f);
    Platform::HeadlessHost slow(world, 3.0f);
    const float z = GangZ();
    slow.RunFrames(1);
    Platform::Time::SetMaximumDeltaTime(previousCap);
    ASSERT_GT(Platform::Time::DeltaTime(), 1.0f);
    EXPECT_NEAR(z - GangZ(), 4.0f, 1e-4f);
}

TEST_F(GangMovement, ADisabledControllerIgnoresDragsAndDoesNotMove) {
    Make();
    SetHoldMode(false);
    gang->IsGameStarted = true;
    host.RunFrames(1);
    mover->SetEnabled(false);
    const float z = GangZ();
    Drag(200);
    EXPECT_EQ(mover->TargetOffset(), 0.0f);
    EXPECT_EQ(GangZ(), z);
    mover->SetEnabled(true);
    Drag(100);
    EXPECT_NEAR(mover->TargetOffset(), 1.0f, 1e-4f);
}

// A drag is read against the width of the screen it is made on: the same thumb movement across a
// small and a large phone steers the same distance.
class GangMovementOnScreens : public GangMovement {
protected:
    ~GangMovementOnScreens() override { Platform::Services::GetApplication().SetScreen(previous); }
    void UseScreen(int32_t width, int32_t height) {
        Platform::Services::GetApplication().SetScreen({width, height, 160.0f});
    }
    // A member of the formation at `x` beside its middle.
    void AddMemberAt(float x) {
        Platform::GameObject* member = world.CreateObject("Member", memberPositions);
        member->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
        member->AddComponent<MemberSettings>();
    }

    Platform::ScreenInfo previous = Platform::Services::GetApplication().Screen();
};

TEST_F(GangMovementOnScreens, AThumbMovementAcrossTheScreenSteersAlikeOnEveryWidth) {
    Make(1.0f, {-10.0f, 10.0f});
    UseScreen(360, 640);
    Drag(90);  // a quarter of a 360-pixel screen
    const float small = mover->TargetOffset();
    EXPECT_NEAR(small, 2.7f, 1e-3f) << "as 270 pixels of the 1080-pixel reference";
    UseScreen(1080, 1920);
    Drag(-270);  // a quarter of a 1080-pixel screen, back
    EXPECT_NEAR(mover->TargetOffset(), 0.0f, 1e-3f);
}

TEST_F(GangMovementOnScreens, TheLimitsKeepTheWholeFormationInsideAsItGrows) {
    Make(1.0f, {-3.0f, 3.0f});
    SetHoldMode(false);
    AddMemberAt(0.0f);
    host.RunFrames(1);
    Drag(1000);
    EXPECT_NEAR(mover->TargetOffset(), 3.0f - GangMovementController::kMemberReach, 1e-3f)
        << "a lone member's edge reaches the limit";
    // The formation widens to members 1 beside its middle: it is brought back inside.
    AddMemberAt(-1.0f);
    AddMemberAt(1.0f);
    gang->IsGameStarted = true;
    host.RunFrames(10);
    const float edge = 3.0f - 1.0f - GangMovementController::kMemberReach;
    EXPECT_NEAR(mover->TargetOffset(), edge, 1e-3f);
    EXPECT_NEAR(FormationX(), edge, 1e-2f);
    Drag(-1000);
    EXPECT_NEAR(mover->TargetOffset(), -edge, 1e-3f);
}

TEST_F(GangMovementOnScreens, AFormationWiderThanItsLimitsStaysInTheirMiddle) {
    Make(1.0f, {-1.0f, 2.0f});
    AddMemberAt(-2.0f);
    AddMemberAt(2.0f);
    host.RunFrames(1);
    Drag(500);
    EXPECT_NEAR(mover->TargetOffset(), 0.5f, 1e-3f);
}

}  // namespace
