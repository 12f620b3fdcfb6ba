// The riding animation runs during play and, in the hold mode, only while a finger is down.

#include <gtest/gtest.h>

#include "gang/RidingAnimationController.h"
#include "gang/SteeringFixture.h"
#include "platform/animation/Animator.h"
#include "support/LogCapture.h"

namespace {

// Checks when the riding animation runs by reading the Animator's Speed, which the controller
// moves between 1 and 0. The tests that build a rider choose the hold mode first, then call Make
// and drive the rider with raised play events or scripted fingers. The events act at once, while a
// touch or lift takes one frame of the host to arrive.
class Riding : public SteeringTest::SteeringWorld {
protected:
    void Make() {
        Platform::GameObject* model = world.CreateObject("Rider");
        animator = model->AddComponent<Platform::Animator>();
        animator->Layers = {Platform::AnimatorLayer{"Base Layer", {{"Ride", 1.0f, true}}, ""}};
        // Zero before the controller is added, because enabling it already starts the animation: a
        // Speed of 1 afterwards can only be its doing.
        animator->Speed = 0.0f;
        riding = model->AddComponent<RidingAnimationController>();
    }
    void Touch() {
        // The script is told the frame that has not run yet, so the finger must be queued before
        // RunFrames(1) plays that frame.
        script->Down(NextFrame(), 0, {10, 10});
        host.RunFrames(1);
    }
    void Lift() {
        script->Up(NextFrame(), 0, {10, 10});
        host.RunFrames(1);
    }

    Platform::Animator* animator = nullptr;
    RidingAnimationController* riding = nullptr;
};

TEST_F(Riding, EnablingStartsTheAnimationAndPlayEventsRunAndStopIt) {
    SetHoldMode(true);
    Make();
    EXPECT_EQ(animator->Speed, 1.0f) << "enabled while no finger is down: it runs until the next event";
    Raise("PlayEnd");
    EXPECT_EQ(animator->Speed, 0.0f);
    Raise("PlayStart");
    EXPECT_EQ(animator->Speed, 1.0f);
}

TEST_F(Riding, InHoldModeFingersFreezeAndResumeTheAnimation) {
    SetHoldMode(true);
    Make();
    host.RunFrames(1);
    Touch();
    EXPECT_EQ(animator->Speed, 1.0f);
    Lift();
    EXPECT_EQ(animator->Speed, 0.0f);
    // A stopped animation adds nothing to its time, so the two readings must be exactly equal and
    // need no tolerance.
    const float frozenAt = animator->CurrentNormalizedTime();
    host.RunFrames(5);
    EXPECT_EQ(animator->CurrentNormalizedTime(), frozenAt);
    Touch();
    EXPECT_EQ(animator->Speed, 1.0f);
}

TEST_F(Riding, WithoutHoldModeFingersChangeNothing) {
    SetHoldMode(false);
    Make();
    host.RunFrames(1);
    Touch();
    Lift();
    EXPECT_EQ(animator->Speed, 1.0f);
}

TEST_F(Riding, ADisabledControllerNoLongerListens) {
    SetHoldMode(true);
    Make();
    host.RunFrames(1);
    riding->SetEnabled(false);
    Raise("PlayEnd");
    Touch();
    Lift();
    EXPECT_EQ(animator->Speed, 1.0f);
    riding->SetEnabled(true);
    // Enabling sets the Speed to 1 and this event takes it to 0, which shows that the controller
    // listens again.
    Raise("PlayEnd");
    EXPECT_EQ(animator->Speed, 0.0f);
}

TEST_F(Riding, WithoutAnAnimatorItWarnsAndDoesNothing) {
    TestSupport::LogCapture log;
    Platform::GameObject* model = world.CreateObject("Rider");
    model->AddComponent<RidingAnimationController>();
    EXPECT_TRUE(log.Contains("has no Animator", Platform::LogKind::Warning));
    Raise("PlayStart");
    Touch();
    Lift();
    EXPECT_EQ(log.Count(Platform::LogKind::Error) + log.Count(Platform::LogKind::Exception), 0u);
}

}  // namespace
