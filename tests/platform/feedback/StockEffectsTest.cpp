/*
 * Runs the stock effects on real objects and reads back transforms, colours and active states.
 * PositionFixture prepares a one-second move for the position tests, while the others build their
 * own target. The usual path is to configure the effect, play, run to the middle of the animation
 * and compare, then run past its end to see where the target settles. Middle values use a
 * tolerance because the elapsed time is a sum of float frame times; many end values are checked
 * more tightly.
 */
#include <gtest/gtest.h>

#include "FeedbackTestSupport.h"
#include "platform/TextLabel.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/feedback/RotationEffect.h"
#include "platform/feedback/ScaleEffect.h"
#include "platform/feedback/SetActiveEffect.h"
#include "platform/feedback/TintEffect.h"
#include "platform/ui/Image.h"

using namespace Platform;
using FeedbackTest::FeedbackFixture;

namespace {

// Sets up a move from x = 0 to x = 10 over 1 s on a linear curve, so x grows by 1 per 0.1 s frame
// and expected values can be read off the frame count. Tests change single settings before
// playing.
class PositionFixture : public FeedbackFixture {
protected:
    // The base class is built first, so the world already exists when the player and target are
    // made here.
    PositionFixture() : player(MakePlayer()), target(world.CreateObject("Target")) {
        move = &player.AddEffect<PositionEffect>("Position");
        move->AnimatePositionTarget = target;
        move->AnimatePositionDuration = 1.0f;
        move->AnimatePositionCurve = AnimationCurve::Linear(0, 0, 1, 1);
        move->InitialPosition = {0, 0, 0};
        move->DestinationPosition = {10, 0, 0};
    }
    float X() const { return target->GetTransform()->Position().x; }

    FeedbackPlayer& player;
    GameObject* target;
    PositionEffect* move = nullptr;
};

}  // namespace

TEST_F(PositionFixture, AtoBRunsForwardsOverItsDurationAndEndsOnTheDestination) {
    player.PlayFeedbacks();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Run(5);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    // Runs 0.5 s past the end to show that the target stays on the destination and does not
    // overshoot.
    Run(10);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(move->IsMoving());
}

TEST_F(PositionFixture, BackwardsRunsFromTheDestinationAndEndsExactlyOnTheStart) {
    player.Direction = FeedbackDirection::Backwards;
    // Backwards, the animation runs from normalized time 1 down to 0, so 0 is where it ends.
    EXPECT_FLOAT_EQ(move->FinalNormalizedTime(), 0.0f);
    player.PlayFeedbacks();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    Run(3);
    // 10 minus 3 frames of 1 unit each.
    EXPECT_NEAR(X(), 7.0f, 1e-3f);
    Run(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

// The player runs backwards, which would end on x = 0, but the effect's own mode wins and the move
// ends on 10.
TEST_F(PositionFixture, EffectDirectionCanOverrideThePlayers) {
    player.Direction = FeedbackDirection::Backwards;
    move->DirectionMode = FeedbackDirectionMode::AlwaysForwards;
    player.PlayFeedbacks();
    Run(12);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(PositionFixture, DurationMultiplierStretchesTheMove) {
    player.DurationMultiplier = 2.0f;
    EXPECT_FLOAT_EQ(move->Duration(), 2.0f);
    player.PlayFeedbacks();
    // 1 s is only half of the stretched 2 s, hence 5 and not 10.
    Run(10);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
}

TEST_F(PositionFixture, APlayDuringAMoveIsIgnoredUnlessAdditive) {
    player.PlayFeedbacks();
    Run(5);
    // The running move keeps the destination it started with, so this value counts only for a play
    // that really starts.
    move->DestinationPosition = {-10, 0, 0};
    player.PlayFeedbacks();
    Run(10);
    EXPECT_FLOAT_EQ(X(), 10.0f);  // the first move went on alone
    player.PlayFeedbacks();       // after it ended, a play starts a new one
    Run(12);
    EXPECT_FLOAT_EQ(X(), -10.0f);
}

TEST_F(PositionFixture, DestinationTransformIsFollowedWhileMoving) {
    GameObject* goal = world.CreateObject("Goal");
    goal->GetTransform()->SetPosition({4, 0, 0});
    // Takes precedence over the fixture's DestinationPosition of x = 10. Unlike that fixed value
    // it is read during the move, so shifting the goal halfway changes where the target lands.
    move->DestinationPositionTransform = goal->GetTransform();
    player.PlayFeedbacks();
    Run(5);
    goal->GetTransform()->SetPosition({8, 2, 0});
    Run(10);
    EXPECT_EQ(target->GetTransform()->Position(), glm::vec3(8, 2, 0));
}

TEST_F(PositionFixture, RelativeLocalMoveIsAnOffsetFromWhereTheTargetRests) {
    GameObject* parent = world.CreateObject("Parent");
    // A large parent offset keeps local and world space apart: a mix-up would show as an x near
    // 101 instead of 1.
    parent->GetTransform()->SetPosition({100, 0, 0});
    target->GetTransform()->SetParent(parent->GetTransform(), false);
    target->GetTransform()->SetLocalPosition({1, 1, 1});
    move->Space = PositionEffect::Spaces::Local;
    move->RelativePosition = true;
    move->DestinationPosition = {0, 2, 0};
    player.PlayFeedbacks();
    Run(12);
    // The resting (1, 1, 1) plus the offset (0, 2, 0). Reset then goes back to the resting
    // position.
    EXPECT_EQ(target->GetTransform()->LocalPosition(), glm::vec3(1, 3, 1));
    player.ResetFeedbacks();
    EXPECT_EQ(target->GetTransform()->LocalPosition(), glm::vec3(1, 1, 1));
}

TEST_F(PositionFixture, ToDestinationStartsFromWhereTheTargetStands) {
    move->Mode = PositionEffect::Modes::ToDestination;
    target->GetTransform()->SetPosition({20, 0, 0});
    player.PlayFeedbacks();
    Run(5);
    // Halfway from where it stands, 20, to the destination, 10. Starting from InitialPosition
    // would give 5.
    EXPECT_NEAR(X(), 15.0f, 1e-3f);
}

TEST_F(PositionFixture, AlongCurveScalesWithIntensityUnlessConstant) {
    move->Mode = PositionEffect::Modes::AlongCurve;
    move->RelativePosition = true;
    move->AnimateY = true;
    move->AnimatePositionCurveY = AnimationCurve::Linear(0, 0, 1, 1);
    player.PlayFeedbacks({0, 0, 0}, 0.5f);
    Run(12);
    // The curve ends at 1 and the play's intensity is 0.5, so the offset is 0.5. With
    // ConstantIntensity the same play gives the full 1.
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().y, 0.5f);
    // Puts the target back at rest, so that the second result is again an offset from y = 0.
    player.ResetFeedbacks();
    move->ConstantIntensity = true;
    player.PlayFeedbacks({0, 0, 0}, 0.5f);
    Run(12);
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().y, 1.0f);
}

TEST_F(PositionFixture, StopLeavesTheTargetWhereItWas) {
    player.PlayFeedbacks();
    Run(3);
    player.StopFeedbacks();
    // Read after the stop, since the test is about the target not moving any further and not about
    // the exact spot.
    const float stoppedAt = X();
    Run(10);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_FALSE(move->IsMoving());
}

// No frame is run: the move finishes inside the call.
TEST_F(PositionFixture, ZeroDurationLandsAtOnce) {
    move->AnimatePositionDuration = 0.0f;
    player.PlayFeedbacks();
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(PositionFixture, MissingTargetDoesNothing) {
    move->AnimatePositionTarget = nullptr;
    player.PlayFeedbacks();
    Run(12);
    // The target is still the fixture's object; the effect just no longer points at it, so playing
    // must leave it alone.
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(FeedbackFixture, RotationRecoilAddsToTheRestingRotationAndReturns) {
    FeedbackPlayer& player = MakePlayer();
    GameObject* gun = world.CreateObject("Gun");
    // A resting yaw that is not zero shows whether the recoil is added to the rotation or replaces
    // it.
    gun->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    auto& recoil = player.AddEffect<RotationEffect>("Rotation");
    recoil.AnimateRotationTarget = gun->GetTransform();
    recoil.AnimateRotationDuration = 1.0f;
    recoil.AnimateY = false;
    recoil.AnimateX = true;
    recoil.RemapCurveOne = 20.0f;
    // Rises from 0 to 1 at half time and falls back to 0. With RemapCurveOne at 20, the peak is 20
    // degrees about X.
    recoil.AnimateRotationX = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    player.PlayFeedbacks();
    Run(5);
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().x, 20.0f, 1e-2f);
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-2f);
    Run(10);
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().x, 0.0f, 1e-2f);
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(recoil.Duration(), 1.0f);
    // Writes through to the effect's own duration field.
    recoil.SetDuration(0.25f);
    EXPECT_FLOAT_EQ(recoil.AnimateRotationDuration, 0.25f);
}

TEST_F(FeedbackFixture, ScalePulseTouchesOnlyAnimatedAxes) {
    FeedbackPlayer& player = MakePlayer();
    GameObject* box = world.CreateObject("Box");
    auto& pulse = player.AddEffect<ScaleEffect>("Scale");
    pulse.AnimateScaleTarget = box->GetTransform();
    pulse.AnimateScaleDuration = 1.0f;
    pulse.AnimateZ = false;
    // z is not animated and rests at 3, so a write to all three axes would be noticed. x rests at
    // 1 and peaks at 2 halfway.
    box->GetTransform()->SetLocalScale({1, 1, 3});
    player.PlayFeedbacks();
    Run(5);
    EXPECT_NEAR(box->GetTransform()->LocalScale().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box->GetTransform()->LocalScale().z, 3.0f);
    Run(10);
    EXPECT_EQ(box->GetTransform()->LocalScale(), glm::vec3(1, 1, 3));
}

TEST_F(FeedbackFixture, SetActiveFollowsPlayStopAndReset) {
    FeedbackPlayer& player = MakePlayer();
    GameObject* panel = world.CreateObject("Panel");
    panel->SetActive(false);
    auto& show = player.AddEffect<SetActiveEffect>("Show");
    show.TargetGameObject = panel;
    // Toggle flips the current state, so the stop hides the panel only because the play before it
    // had shown it.
    show.StateOnStop = SetActiveEffect::States::Toggle;
    show.StateOnReset = SetActiveEffect::States::Inactive;
    player.PlayFeedbacks();
    EXPECT_TRUE(panel->ActiveSelf());
    player.StopFeedbacks();
    EXPECT_FALSE(panel->ActiveSelf());
    // Shows the panel again, so that the reset has something to switch off.
    player.PlayFeedbacks();
    player.ResetFeedbacks();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(FeedbackFixture, FadeSetsAlphaOfLabelsBelowTheTarget) {
    FeedbackPlayer& player = MakePlayer();
    GameObject* screen = world.CreateObject("Screen");
    // The label sits on a child and the image on the target itself; both have to be tinted.
    GameObject* caption = world.CreateObject("Caption", screen->GetTransform());
    auto* label = caption->AddComponent<TextLabel>();
    label->color = Color(1, 0, 0, 1);
    auto* image = screen->AddComponent<Image>();
    auto& fade = player.AddEffect<TintEffect>("Fade");
    fade.TargetGameObject = screen;
    fade.TintDuration = 1.0f;
    // The remap is turned round, so the curve's 0 gives alpha 1 and its 1 gives alpha 0: a fade
    // out. Only alpha is written, which is why red stays at 1.
    fade.RemapCurveZero = 1.0f;
    fade.RemapCurveOne = 0.0f;
    player.PlayFeedbacks();
    Run(5);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(label->color.r, 1.0f);
    Run(10);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);

    // The same effect now writes whole colours. The last key wins at the end, and alpha returns to
    // 1 although the fade had left it at 0.
    fade.Mode = TintEffect::Modes::Tint;
    fade.ColorOverTime.colorKeys = {{Color(0, 1, 0), 0.0f}, {Color(0, 0, 1), 1.0f}};
    player.PlayFeedbacks();
    Run(12);
    EXPECT_EQ(label->color, Color(0, 0, 1, 1));
    EXPECT_EQ(image->color, Color(0, 0, 1, 1));
}
