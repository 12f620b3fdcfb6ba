// The runner's ride and steering: play events start and stop it with their animation states, drags
// move its sideways target within limits, the movement container eases there per frame, the rotation
// container leans into the drag and back by the short way, and the hold switch lets fingers start and
// stop the ride.

#include <gtest/gtest.h>

#include "runner/RunnerFixture.h"

namespace {

using RunnerTest::State;

class RunnerMovement : public RunnerTest::RunnerWorld {
protected:
    // A drag of dx pixels over `frames` frames, from the next frame; runs until the finger is up.
    void Drag(float dx, int32_t frames = 4) {
        script->Drag(0, NextFrame(), frames, {500, 300}, {500 + dx, 300});
        host.RunFrames(frames + 2);
    }
};

TEST_F(RunnerMovement, PlayEventsStartAndStopTheRideWithTheirAnimationStates) {
    SetHoldMode(false);
    EXPECT_EQ(follower->Speed, 0.0f) << "stopped from setup on";
    EXPECT_FALSE(mover->m_Active);
    Raise("PlayStart");
    EXPECT_EQ(follower->Speed, 5.0f);
    EXPECT_TRUE(mover->m_Active);
    host.RunFrames(10);
    EXPECT_GT(follower->RelativePosition, 0.0f);
    Raise("PlayEnd");
    EXPECT_EQ(follower->Speed, 0.0f);
    runner->Win();
    runner->Die();
    EXPECT_EQ(states, (std::vector<std::string>{"Running", "Idle", "Dance", "Death"}));
    EXPECT_EQ(runner->m_AnimState, State::Death);

    Raise("PlayStart");
    Raise("LevelFailStart");
    EXPECT_EQ(follower->Speed, 0.0f) << "a failing level stops the steering system's ride";
    EXPECT_FALSE(mover->m_Active);
}

TEST_F(RunnerMovement, DragsMoveTheTargetWithinTheLimits) {
    struct Case {
        const char* name;
        float speed;
        glm::vec2 limits;
        std::vector<float> drags;
        float target;
    };
    const Case cases[] = {
        {"50 px right at speed 2 is one unit", 2.0f, {-3, 3}, {50}, 1.0f},
        {"left", 1.0f, {-3, 3}, {-150}, -1.5f},
        {"past the right limit", 2.0f, {-3, 3}, {1000}, 3.0f},
        {"past the left limit", 1.0f, {-2, 4}, {-900}, -2.0f},
        {"back off the limit at once", 1.0f, {-3, 3}, {1000, -100}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->m_HorizontalMoveSpeed = c.speed;
        mover->m_HorizontalLimits = c.limits;
        Drag(-5000);  // back to the left limit, then to 0 by the case's own first drag
        Drag(-c.limits.x / (c.speed * 0.01f));
        ASSERT_NEAR(mover->TargetPosition(), 0.0f, 1e-3f);
        for (float dx : c.drags)
            Drag(dx);
        EXPECT_NEAR(mover->TargetPosition(), c.target, 1e-3f);
    }
}

TEST_F(RunnerMovement, TheContainerCovers90PercentOfTheWayEachFrame) {
    SetHoldMode(false);
    mover->m_HorizontalMoveSpeed = 2.0f;
    Drag(50);
    EXPECT_EQ(SideX(), 0.0f) << "no sideways motion while stopped";
    Raise("PlayStart");
    host.RunFrames(1);
    EXPECT_NEAR(SideX(), 0.9f, 1e-5f);
    host.RunFrames(1);
    EXPECT_NEAR(SideX(), 0.99f, 1e-5f);
    EXPECT_EQ(Height(), 0.0f);
}

TEST_F(RunnerMovement, LiftingTheFingerSwingsTheLeanBackToStraight) {
    SetHoldMode(false);
    mover->m_RotateActive = true;
    mover->m_RotateSpeed = 10.0f;
    mover->m_MaxRotateAngle = 20.0f;
    Raise("PlayStart");
    script->Down(NextFrame(), 0, {500, 300});
    script->Move(NextFrame() + 1, 0, {540, 300});
    host.RunFrames(2);
    EXPECT_GT(mover->TurnTarget(), 0.0f);
    EXPECT_NEAR(Yaw(), 20.0f * 0.2f, 1e-3f) << "one step of speed × frame time towards the lean";
    script->Up(NextFrame(), 0, {540, 300});
    host.RunFrames(1);
    EXPECT_EQ(mover->TurnTarget(), 0.0f);
    const float leaning = Yaw();
    host.RunFrames(30);
    EXPECT_LT(Yaw(), leaning);
    EXPECT_NEAR(Yaw(), 0.0f, 0.05f);
}

TEST_F(RunnerMovement, TheLeanTakesTheShortWayRound) {
    EXPECT_NEAR(Corvane::RunnerGenerator::HorizontalMovementSystem::WrapDegrees(10.0f - 350.0f), 20.0f,
                1e-4f);
    EXPECT_NEAR(Corvane::RunnerGenerator::HorizontalMovementSystem::WrapDegrees(-10.0f - 10.0f), -20.0f,
                1e-4f);
    EXPECT_NEAR(Corvane::RunnerGenerator::HorizontalMovementSystem::WrapDegrees(180.0f), 180.0f, 1e-4f);
    EXPECT_NEAR(Corvane::RunnerGenerator::HorizontalMovementSystem::WrapDegrees(-180.0f), 180.0f, 1e-4f);

    SetHoldMode(false);
    mover->m_RotateActive = true;
    mover->m_RotateSpeed = 25.0f;  // half the way each 0.02 s frame
    mover->m_MaxRotateAngle = 10.0f;
    rotation->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    Raise("PlayStart");
    script->Down(NextFrame(), 0, {500, 300});
    script->Move(NextFrame() + 1, 0, {520, 300});
    host.RunFrames(2);
    // The first frame of the touch has no movement (target 0: 350 -> 355), the second leans to 10:
    // half of the 15 degrees forward passes 360 to 2.5; the long way back would stand near 180.
    const float yaw = Yaw();
    EXPECT_TRUE(std::abs(yaw - 2.5f) < 1e-2f || std::abs(yaw - 362.5f) < 1e-2f) << yaw;
}

TEST_F(RunnerMovement, FingersStartAndStopTheRideOnlyWithTheHoldSwitchOn) {
    SetHoldMode(false);
    script->Down(NextFrame(), 0, {500, 300});
    host.RunFrames(2);
    EXPECT_EQ(follower->Speed, 0.0f) << "switch off: a finger does not start the ride";
    Raise("PlayStart");
    script->Up(NextFrame(), 0, {500, 300});
    host.RunFrames(2);
    EXPECT_EQ(follower->Speed, 5.0f) << "switch off: lifting does not stop it";

    SetHoldMode(true);
    Raise("PlayEnd");
    EXPECT_EQ(follower->Speed, 0.0f);
    script->Down(NextFrame(), 0, {500, 300});
    host.RunFrames(1);
    EXPECT_EQ(follower->Speed, 5.0f) << "switch on: the runner moves while a finger is down";
    EXPECT_TRUE(mover->m_Active);
    script->Up(NextFrame(), 0, {500, 300});
    host.RunFrames(1);
    EXPECT_EQ(follower->Speed, 0.0f);
    EXPECT_FALSE(mover->m_Active);
}

}  // namespace
