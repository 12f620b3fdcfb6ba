/*
 * Checks the timing and the end points of an effect that moves a list of targets. MakeEffect
 * creates a fresh player with inactive targets at x = 0, 1, 2 and so on; Initialize records where
 * they start, Play launches them one after another, and Run lets the moves go on in 0.1 s frames.
 * A launch shows as the target turning active, and the reached list holds the seconds from the
 * latest Play to each OnObjReached call.
 */
#include <gtest/gtest.h>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CorvaneFeedbackPosition.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/LogCapture.h"

using namespace Platform;
using Corvane::Feedbacks::CorvaneFeedbackPosition;
using Modes = CorvaneFeedbackPosition::Modes;

namespace {

class PositionFeedback : public FeedbacksTest::FeedbacksFixture {
protected:
    // Replaces player_, so after a second call Play and Initialize concern the newer effect.
    // Targets have to be in the list before Initialize, which stores a start for each.
    CorvaneFeedbackPosition& MakeEffect(int targets, Modes mode = Modes::AtoB) {
        player_ = &MakePlayer();
        auto& effect = player_->AddEffect<CorvaneFeedbackPosition>("Position");
        effect.Mode = mode;
        for (int i = 0; i < targets; ++i) {
            GameObject* target = world.CreateObject("Target" + std::to_string(i));
            target->GetTransform()->SetPosition(glm::vec3(static_cast<float>(i), 0.0f, 0.0f));
            target->SetActive(false);
            effect.AnimatePositionTargets.emplace_back(target);
        }
        effect.OnObjReached.AddListener([this] { reached.push_back(Time::TimeSinceStart() - start); });
        return effect;
    }
    GameObject* Target(CorvaneFeedbackPosition& effect, size_t i) {
        return effect.AnimatePositionTargets[i].Get();
    }
    void Play() {
        // Set before the play, as the hook can fire inside PlayFeedbacks and measures from this
        // value.
        start = Time::TimeSinceStart();
        player_->PlayFeedbacks();
    }

    FeedbackPlayer* player_ = nullptr;
    std::vector<float> reached;
    float start = 0.0f;
};

TEST_F(PositionFeedback, ThreeTargetsLaunchAPauseApartAndTheHookFiresAsEachLaunchCompletes) {
    CorvaneFeedbackPosition& effect = MakeEffect(3);
    // Launches come at 0, 0.2 and 0.4 s. The hook follows the pause after a launch, the last one
    // included, hence 0.2, 0.4 and 0.6 s; it is not tied to the end of the move.
    effect.AnimateDurationBetweenTargets = 0.2f;
    player_->Initialize();
    Play();
    EXPECT_TRUE(Target(effect, 0)->ActiveSelf());
    EXPECT_FALSE(Target(effect, 1)->ActiveSelf());
    Run(2);
    EXPECT_TRUE(Target(effect, 1)->ActiveSelf());
    EXPECT_FALSE(Target(effect, 2)->ActiveSelf());
    Run(2);
    EXPECT_TRUE(Target(effect, 2)->ActiveSelf());
    Run(3);
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_NEAR(reached[0], 0.2f, 1e-4f);
    EXPECT_NEAR(reached[1], 0.4f, 1e-4f);
    EXPECT_NEAR(reached[2], 0.6f, 1e-4f);
}

TEST_F(PositionFeedback, OneTargetTakesNoPauseAndTheHookFiresInTheLaunchFrame) {
    CorvaneFeedbackPosition& effect = MakeEffect(1);
    // If the pause applied to a lone target, the hook would come at 0.5 s instead of 0.
    effect.AnimateDurationBetweenTargets = 0.5f;
    player_->Initialize();
    Play();
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_FLOAT_EQ(reached[0], 0.0f);
}

TEST_F(PositionFeedback, AZeroStartMeansEachTargetsSpotAtInitialisationAndAnyOtherIsShared) {
    CorvaneFeedbackPosition& effect = MakeEffect(2);
    // With no pause both targets launch inside Play, so their starts can be checked before a frame
    // runs.
    effect.AnimateDurationBetweenTargets = 0.0f;
    effect.DestinationPosition = glm::vec3(0.0f, 5.0f, 0.0f);
    player_->Initialize();
    Target(effect, 1)->GetTransform()->SetPosition(glm::vec3(9.0f));  // moved since: starts from the old spot
    Play();
    EXPECT_EQ(Target(effect, 0)->GetTransform()->Position(), glm::vec3(0.0f));
    EXPECT_EQ(Target(effect, 1)->GetTransform()->Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    Run(4);
    EXPECT_EQ(Target(effect, 1)->GetTransform()->Position(), glm::vec3(0.0f, 5.0f, 0.0f));

    CorvaneFeedbackPosition& shared = MakeEffect(2);
    // A start other than zero overrides the targets' own spots, 0 and 1 on x, with one shared
    // point.
    shared.InitialPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    player_->Initialize();
    EXPECT_EQ(shared.InitialPositions()[0], glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(shared.InitialPositions()[1], glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(PositionFeedback, ASecondPlayLeavesARunningMoveAloneAndPlaysAgainOnceItEnds) {
    CorvaneFeedbackPosition& effect = MakeEffect(1);
    effect.AnimatePositionDuration = 1.0f;
    effect.DestinationPosition = glm::vec3(10.0f, 0.0f, 0.0f);
    player_->Initialize();
    Play();
    Run(5);
    const float midway = Target(effect, 0)->GetTransform()->Position().x;
    Play();
    Run(1);
    EXPECT_GT(Target(effect, 0)->GetTransform()->Position().x, midway) << "the move went on, not over";
    // The second play came at 0.5 s, and by the end of this run 0.8 s have passed since. A move
    // begun again then would need its full second and still be running.
    Run(7);
    EXPECT_FALSE(effect.IsMoving(0));
    EXPECT_EQ(Target(effect, 0)->GetTransform()->Position().x, 10.0f);
    Play();
    EXPECT_TRUE(effect.IsMoving(0));
    EXPECT_EQ(Target(effect, 0)->GetTransform()->Position().x, 0.0f);
}

TEST_F(PositionFeedback, PlayingBackwardsRunsFromBToAAndEndsOnA) {
    CorvaneFeedbackPosition& effect = MakeEffect(1);
    effect.InitialPosition = glm::vec3(1.0f, 2.0f, 3.0f);
    effect.DestinationPosition = glm::vec3(-4.0f, 0.0f, 0.0f);
    player_->Direction = FeedbackDirection::Backwards;
    player_->Initialize();
    Play();
    EXPECT_EQ(Target(effect, 0)->GetTransform()->Position(), glm::vec3(-4.0f, 0.0f, 0.0f));
    Run(4);
    EXPECT_EQ(Target(effect, 0)->GetTransform()->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(PositionFeedback, ARandomRelativeDestinationIsTheCurrentSpotPlusAPointOfTheBox) {
    CorvaneFeedbackPosition& effect = MakeEffect(1, Modes::RandomDestination);
    effect.MinPosition = glm::vec3(-1.0f, 2.0f, 0.0f);
    effect.MaxPosition = glm::vec3(1.0f, 3.0f, 0.0f);
    player_->Initialize();
    // Moved after Initialize, so the recorded start and the current spot differ. From 10 the x
    // range is 9 to 11; from the recorded 0 it would be -1 to 1.
    Target(effect, 0)->GetTransform()->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    Play();
    Run(4);
    const glm::vec3 at = Target(effect, 0)->GetTransform()->Position();
    EXPECT_GE(at.x, 9.0f);
    EXPECT_LE(at.x, 11.0f);
    EXPECT_GE(at.y, 2.0f);
    EXPECT_LE(at.y, 3.0f);
    EXPECT_EQ(at.z, 0.0f);
}

TEST_F(PositionFeedback, InterfaceTargetsMoveByTheirAnchoredPosition) {
    CorvaneFeedbackPosition& effect = MakeEffect(1);
    effect.Space = CorvaneFeedbackPosition::Spaces::RectTransform;
    auto* rect = Target(effect, 0)->AddComponent<RectTransform>();
    rect->anchoredPosition = glm::vec2(5.0f, 6.0f);
    effect.DestinationPosition = glm::vec3(50.0f, 60.0f, 70.0f);
    player_->Initialize();
    // The start comes from the anchored position, which has two components, so z is 0.
    EXPECT_EQ(effect.InitialPositions()[0], glm::vec3(5.0f, 6.0f, 0.0f));
    Play();
    Run(4);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(50.0f, 60.0f)) << "z is dropped";
}

TEST_F(PositionFeedback, EachTargetTurnsOffWhenItsOwnMoveEnds) {
    CorvaneFeedbackPosition& effect = MakeEffect(2);
    effect.SetInactiveOnFinish = true;
    effect.AnimatePositionDuration = 0.2f;
    effect.AnimateDurationBetweenTargets = 0.3f;
    player_->Initialize();
    Play();
    // Target 0 moves from 0 to 0.2 s and target 1 from 0.3 to 0.5 s, so at 0.3 s the first is done
    // and the second has just been launched.
    Run(3);
    EXPECT_FALSE(Target(effect, 0)->ActiveSelf());
    EXPECT_TRUE(Target(effect, 1)->ActiveSelf()) << "still moving";
    Run(4);
    EXPECT_FALSE(Target(effect, 1)->ActiveSelf());
}

TEST_F(PositionFeedback, NoTargetsWarnAtInitialisationAndPlayNothing) {
    // Opened before Initialize, where the warning is raised; its text carries the effect's label,
    // Position.
    TestSupport::LogCapture log;
    CorvaneFeedbackPosition& effect = MakeEffect(0);
    player_->Initialize();
    EXPECT_TRUE(log.Contains(
        "The animate position target for Position is null, you have to define it in the inspector",
        LogKind::Warning));
    Play();
    EXPECT_TRUE(reached.empty());
    (void)effect;
}

}  // namespace
