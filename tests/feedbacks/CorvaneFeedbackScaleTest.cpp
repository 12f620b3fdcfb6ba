/*
 * Checks the curve-driven scale effect in its additive, absolute and to-destination modes.
 * MakeScale gives a new player, a new target and a one-second duration unless told otherwise; the
 * test then initialises, plays and reads the target's local scale after some 0.1 s frames.
 */
#include <gtest/gtest.h>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CorvaneFeedbackScale.h"
#include "platform/Transform.h"

using namespace Platform;
using Corvane::Feedbacks::CorvaneFeedbackScale;

namespace {

class ScaleFeedback : public FeedbacksTest::FeedbacksFixture {
protected:
    CorvaneFeedbackScale& MakeScale(CorvaneFeedbackScale::Modes mode, float duration = 1.0f) {
        player_ = &MakePlayer();
        target = world.CreateObject("Target")->GetTransform();
        auto& scale = player_->AddEffect<CorvaneFeedbackScale>("Scale");
        scale.Mode = mode;
        scale.AnimateScaleTarget = Ref<Transform>(target);
        scale.AnimateScaleDuration = duration;
        return scale;
    }
    FeedbackPlayer* player_ = nullptr;
    Transform* target = nullptr;
};

TEST_F(ScaleFeedback, AdditiveDefaultsOnAScaleOfTwoPeakAtFourAndAHalfAndEndAtThree) {
    CorvaneFeedbackScale& scale = MakeScale(CorvaneFeedbackScale::Modes::Additive);
    target->SetLocalScale(glm::vec3(2.0f));
    player_->Initialize();
    player_->PlayFeedbacks();
    EXPECT_NEAR(target->LocalScale().x, 3.0f, 1e-4f);  // 2 + (1 + 0 * (2 - 1))
    Run(3);                                            // 30 % of the second
    // The peak at 30 % is a curve value of 1.5, remapped to 1 + 1.5 * (2 - 1) = 2.5 and added to
    // the 2 the target had.
    EXPECT_NEAR(target->LocalScale().y, 4.5f, 1e-3f);
    Run(9);
    EXPECT_FALSE(scale.IsAnimating());
    EXPECT_NEAR(target->LocalScale().z, 3.0f, 1e-4f);
}

TEST_F(ScaleFeedback, AnAxisSwitchedOffKeepsWhateverScaleItIsGiven) {
    CorvaneFeedbackScale& scale = MakeScale(CorvaneFeedbackScale::Modes::Absolute);
    scale.AnimateY = false;
    player_->Initialize();
    player_->PlayFeedbacks();
    Run(2);
    // Y is changed from outside while the animation runs. The effect has to keep the current y,
    // since writing back the one from the start would undo the 7.
    target->SetLocalScale(glm::vec3(target->LocalScale().x, 7.0f, target->LocalScale().z));
    Run(2);
    EXPECT_FLOAT_EQ(target->LocalScale().y, 7.0f);
    EXPECT_GT(target->LocalScale().x, 2.0f);  // the others follow the curve meanwhile
}

TEST_F(ScaleFeedback, PlayingBackwardsToTheDestinationEndsOnTheStartingScale) {
    CorvaneFeedbackScale& scale = MakeScale(CorvaneFeedbackScale::Modes::ToDestination, 0.5f);
    // With 0 and 1 the curve value is the plain fraction between start and destination, so an end
    // on 0 or 1 lands on one of them.
    scale.RemapCurveZero = 0.0f;
    scale.RemapCurveOne = 1.0f;
    target->SetLocalScale(glm::vec3(1.5f, 2.0f, 2.5f));
    player_->Direction = FeedbackDirection::Backwards;
    player_->Initialize();
    player_->PlayFeedbacks();
    Run(8);
    EXPECT_EQ(target->LocalScale(), glm::vec3(1.5f, 2.0f, 2.5f));
    // Forwards it ends exactly on the destination.
    player_->Direction = FeedbackDirection::Forwards;
    player_->PlayFeedbacks();
    Run(8);
    EXPECT_EQ(target->LocalScale(), scale.DestinationScale);
}

TEST_F(ScaleFeedback, APlayDuringARunningAnimationIsRefusedUnlessAdditive) {
    CorvaneFeedbackScale& scale = MakeScale(CorvaneFeedbackScale::Modes::Absolute);
    player_->Initialize();
    player_->PlayFeedbacks();
    Run(5);
    const glm::vec3 midway = target->LocalScale();
    player_->PlayFeedbacks();  // refused: the running one goes on from where it is
    Run(1);
    // The curve falls after its peak at 0.3 s, so a smaller x at 0.6 s is what the first play
    // gives when left alone.
    EXPECT_LT(target->LocalScale().x, midway.x);
    Run(6);
    // It is 1.2 s since the first play but 0.7 s since the second, so a restarted animation would
    // still be running.
    EXPECT_FALSE(scale.IsAnimating());
    // A play that ends at once does not block the next one.
    scale.AnimateScaleDuration = 0.0f;
    player_->PlayFeedbacks();
    Run(1);
    scale.AnimateScaleDuration = 1.0f;
    player_->PlayFeedbacks();
    EXPECT_TRUE(scale.IsAnimating());
}

}  // namespace
