/*
 * Drives an Animator with one layer of three states through a headless host and checks state
 * changes, playback time, parameters and error handling. The fixture records each StateChanged
 * signal as "layer:state", and the tests compare that record or ask the animator directly. Time
 * moves only when the host runs frames, 0.1 s apiece, so the expected positions can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/events/EventHook.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        world.Scenes().CreateScene("Main");
        GameObject* object = world.CreateObject("Rider");
        // The object stays inactive until its layers are set and the listener is connected.
        // Activating it earlier would enter the first state before anyone listens, and the
        // "0:Idle" entry would be lost.
        object->SetActive(false);
        animator = object->AddComponent<Animator>();
        AnimatorLayer base;
        base.States = {{"Idle", 1.0f, true}, {"NlaTrack", 2.0f, true}, {"Jump", 0.5f, false}};
        animator->Layers = {base};
        animator->StateChanged.Connect([this](int32_t layer, const std::string& state) {
            changes.push_back(std::to_string(layer) + ":" + state);
        });
        object->SetActive(true);
    }

    World world;
    HeadlessHost host{world, 0.1f};
    Animator* animator = nullptr;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(AnimatorFixture, StartsInTheFirstStateAndReportsEveryChange) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Play("Jump");
    animator->Play("Jump", 0, 0.5f);  // the same state again is no change
    animator->Play("NlaTrack");
    EXPECT_EQ(changes, (std::vector<std::string>{"0:Idle", "0:Jump", "0:NlaTrack"}));
}

TEST_F(AnimatorFixture, NormalisedTimeFollowsSpeedAndLength) {
    animator->Play("NlaTrack", 0, 0.4f);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.4f);
    host.RunFrames(5);  // 0.5 s of a 2 s state
    // 0.4 + 0.5 s / 2 s = 0.65.
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.65f, 1e-4f);
    animator->Speed = 0.0f;  // a frozen pose
    host.RunFrames(5);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.65f, 1e-4f);
    animator->Speed = 1.0f;
    host.RunFrames(10);
    // One more second adds 1.0 / 2 = 0.5, and 1.15 wraps to 0.15.
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.15f, 1e-4f) << "looping states wrap";
    animator->Play("Jump");
    host.RunFrames(10);
    // One second is twice the 0.5 s length of Jump, which does not loop, so the time stops at 1.
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 1.0f) << "other states hold at their end";
}

TEST_F(AnimatorFixture, UnknownStatesAndLayersAreLoggedAndIgnored) {
    TestSupport::LogCapture log;
    animator->Play("Missing");
    animator->Play("Idle", 3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // One warning is for the missing state and one for layer 3, as only layer 0 exists.
    EXPECT_EQ(log.Count(LogKind::Warning), 2u);
    EXPECT_TRUE(log.Contains("no state 'Missing'"));
    EXPECT_EQ(animator->CurrentStateName(7), "");
}

TEST_F(AnimatorFixture, FloatParametersReadBackAndDefaultToZero) {
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeed"), 0.0f);
    animator->SetFloat("JumpSpeed", 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeed"), 2.5f);
}

TEST_F(AnimatorFixture, ATextHookCanPlayStatesByName) {
    EventHook<const std::string&> animationEvent;
    // The empty argument lets the text given to Invoke through as the state name.
    animationEvent.bindings.push_back({animator->GetGameObject(), "Animator", "Play", ""});
    animationEvent.Invoke("Jump");
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
}
