/*
 * Plays lists of feedback effects and checks what ran and when, covering delays, repeats,
 * restarts, lookup, direction and lifetime. A test makes a player in the fixture's world, adds and
 * configures effects, calls PlayFeedbacks and then steps the world with Run at 0.1 s per frame.
 * Delayed work moves on only in those steps, so a count read straight after the call shows what
 * ran inside it. Counter is the probe: CountingEffect hooks one to an EventsEffect, whose listener
 * writes to it on each play.
 */
#include <gtest/gtest.h>

#include "FeedbackTestSupport.h"
#include "platform/Time.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/feedback/RotationEffect.h"

using namespace Platform;
using FeedbackTest::FeedbackFixture;

namespace {

// Filled through a reference held by the effect's listener, so it has to stay alive for as long as
// that effect may still play.
struct Counter {
    int count = 0;
    // One entry per play, in play order. Tests compare differences between entries, which do not
    // depend on the frame number a test happens to start at.
    std::vector<int64_t> frames;
};

// Returns the effect itself so that a caller can set a delay or flag in the same statement. The
// label matters only when a test adds more than one effect or looks them up.
EventsEffect& CountingEffect(FeedbackPlayer& player, Counter& counter, const std::string& label = "Events") {
    auto& effect = player.AddEffect<EventsEffect>(label);
    effect.PlayEvents.AddListener([&counter] {
        ++counter.count;
        counter.frames.push_back(Time::FrameCount());
    });
    return effect;
}

}  // namespace

// No Run here: with no delay the play happens synchronously, and with nothing left pending the
// player already reports that it is idle.
TEST_F(FeedbackFixture, UndelayedEffectPlaysInsideTheCall) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    CountingEffect(player, counter);
    player.PlayFeedbacks();
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackFixture, InitialDelayWaitsOnGameTime) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    // 0.45 s lies between two frame ends, so the play is due in the fifth frame (0.4 < 0.45 < 0.5)
    // and float rounding of the summed frame times cannot move it to a neighbour.
    CountingEffect(player, counter).InitialDelay = 0.45f;
    player.PlayFeedbacks();
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(player.IsPlaying());
    Run(4);  // 0.4 s
    EXPECT_EQ(counter.count, 0);
    Run(1);  // 0.5 s
    EXPECT_EQ(counter.count, 1);
    // Five more frames show that a single delayed play does not come round again.
    Run(5);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackFixture, RepeatsPlayCountPlusOneTimesAtTheirInterval) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    EventsEffect& effect = CountingEffect(player, counter);
    // Counts the plays after the first one, so 2 gives 3 plays in all.
    effect.NumberOfRepeats = 2;
    effect.DelayBetweenRepeats = 0.25f;
    player.PlayFeedbacks();
    Run(20);
    // Must be an ASSERT: the lines below index frames[1] and frames[2], which do not exist if
    // fewer plays happened.
    ASSERT_EQ(counter.count, 3);
    // Played in the call's frame, then once the 0.25 s intervals have passed (frames of 0.1 s).
    EXPECT_EQ(counter.frames[1] - counter.frames[0], 3);
    // The wait starts anew at the actual play, and the overshoot is not carried over. Measured
    // from the first play, the third would be due at 0.5 s, about 2 frames after the second
    // instead of 3.
    EXPECT_EQ(counter.frames[2] - counter.frames[1], 3);
}

TEST_F(FeedbackFixture, RepeatIntervalIncludesTheEffectsOwnDuration) {
    FeedbackPlayer& player = MakePlayer();
    GameObject* target = world.CreateObject("Target");
    auto& move = player.AddEffect<PositionEffect>("Position");
    move.AnimatePositionTarget = target;
    move.AnimatePositionDuration = 0.3f;
    move.NumberOfRepeats = 1;
    move.DelayBetweenRepeats = 0.2f;
    // Repeats and the pause between them are not part of the total: the second move ends near 0.8
    // s, yet the player reports 0.3 s.
    EXPECT_FLOAT_EQ(player.TotalDuration(), 0.3f);
    player.PlayFeedbacks();
    EXPECT_TRUE(move.IsMoving());
    Run(4);  // the first move is over, the second is not yet due (0.5 s)
    EXPECT_FALSE(move.IsMoving());
    // Now at 0.6 s. The second move began around 0.5 s (0.3 s of movement plus the 0.2 s pause)
    // and lasts until about 0.8 s, so this check falls inside it.
    Run(2);
    EXPECT_TRUE(move.IsMoving());
}

TEST_F(FeedbackFixture, RepeatForeverRunsUntilStopped) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    EventsEffect& effect = CountingEffect(player, counter);
    effect.RepeatForever = true;
    effect.DelayBetweenRepeats = 0.0f;  // still one play per frame at most
    player.PlayFeedbacks();
    Run(10);
    // One play inside the call plus one in each of the 10 frames.
    EXPECT_EQ(counter.count, 11);
    player.StopFeedbacks();
    Run(5);
    EXPECT_EQ(counter.count, 11);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackFixture, PlayingAgainRestartsAPendingSequence) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    EventsEffect& effect = CountingEffect(player, counter);
    effect.InitialDelay = 0.5f;
    player.PlayFeedbacks();
    Run(3);
    // Comes at 0.3 s and moves the due time from 0.5 s to 0.8 s.
    player.PlayFeedbacks();
    Run(3);  // the first play would have been due by now
    EXPECT_EQ(counter.count, 0);
    // Now at 0.9 s. A count of 1 means the replaced sequence was dropped, not merely postponed:
    // had both survived, there would be two plays.
    Run(3);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(FeedbackFixture, DisablingThePlayerEndsPendingPlays) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    CountingEffect(player, counter).InitialDelay = 0.2f;
    player.PlayFeedbacks();
    // Disabled in the frame of the call, while the 0.2 s delay is still running. The 0.5 s that
    // follow would be long enough for the play to come due.
    player.SetEnabled(false);
    Run(5);
    EXPECT_EQ(counter.count, 0);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackFixture, InactiveEffectsDoNothing) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    CountingEffect(player, counter).Active = false;
    player.PlayFeedbacks();
    Run(2);
    EXPECT_EQ(counter.count, 0);
}

// A typed lookup by label takes the first effect with that label and then checks its type. It does
// not search on for a later effect that would fit both.
TEST_F(FeedbackFixture, EffectsAreFoundByLabelAndType) {
    FeedbackPlayer& player = MakePlayer();
    auto& first = player.AddEffect<RotationEffect>("Position");
    auto& second = player.AddEffect<PositionEffect>("Position");
    auto& events = player.AddEffect<EventsEffect>("Events");
    // The first effect with the label decides; it is not a PositionEffect here.
    EXPECT_EQ(player.FindEffect("Position"), &first);
    EXPECT_EQ(player.FindEffect<PositionEffect>("Position"), nullptr);
    EXPECT_EQ(player.FindEffect<RotationEffect>("Position"), &first);
    // Searching by type alone ignores labels, so it reaches the effect that the typed label lookup
    // above could not.
    EXPECT_EQ(player.FindEffectOfType<PositionEffect>(), &second);
    EXPECT_EQ(player.FindEffect<EventsEffect>("Events"), &events);
    EXPECT_EQ(player.FindEffect("events"), nullptr);  // labels are case-sensitive
}

TEST_F(FeedbackFixture, BackwardsPlaysTheListInReverseOrder) {
    FeedbackPlayer& player = MakePlayer();
    std::string order;
    player.AddEffect<EventsEffect>("A").PlayEvents.AddListener([&] { order += "A"; });
    player.AddEffect<EventsEffect>("B").PlayEvents.AddListener([&] { order += "B"; });
    player.PlayFeedbacks();
    // Only turns the direction and plays nothing itself; otherwise more than four letters would be
    // recorded.
    player.Revert();
    EXPECT_EQ(player.Direction, FeedbackDirection::Backwards);
    player.PlayFeedbacks();
    EXPECT_EQ(order, "ABBA");
}

TEST_F(FeedbackFixture, AutoPlayOnEnablePlaysEachTimeItIsEnabled) {
    GameObject* object = world.CreateObject("Auto");
    // Inactive before the component is added, so that enabling happens only at SetActive(true)
    // below, once the flag and the listener are in place.
    object->SetActive(false);
    auto* player = object->AddComponent<FeedbackPlayer>();
    player->AutoPlayOnEnable = true;
    Counter counter;
    CountingEffect(*player, counter);
    object->SetActive(true);
    EXPECT_EQ(counter.count, 1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(counter.count, 2);
}

TEST_F(FeedbackFixture, StartInitialisesEffectsWithTheirOwner) {
    FeedbackPlayer& player = MakePlayer("Owner");
    auto& events = player.AddEffect<EventsEffect>("Events");
    EXPECT_FALSE(player.IsInitialized());
    // The first frame after creation initialises the player and hands its own game object to the
    // effects as their owner.
    Run(1);
    EXPECT_TRUE(player.IsInitialized());
    ASSERT_NE(events.Owner(), nullptr);
    EXPECT_EQ(events.Owner()->Name(), "Owner");
    GameObject* other = world.CreateObject("Other");
    // Initialising again is allowed and replaces the owner that the effects got the first time.
    player.Initialize(*other);
    EXPECT_EQ(events.Owner(), other);
}

TEST_F(FeedbackFixture, UnscaledEffectsIgnoreTheTimeScale) {
    FeedbackPlayer& player = MakePlayer();
    Counter scaled, unscaled;
    CountingEffect(player, scaled, "Scaled").InitialDelay = 0.3f;
    EventsEffect& real = CountingEffect(player, unscaled, "Unscaled");
    real.InitialDelay = 0.3f;
    real.TimeScale = FeedbackTimeScale::Unscaled;
    // Game time now stands still, so the scaled delay never gets nearer to 0.3 s while the
    // unscaled one runs out within the 5 frames.
    Time::SetTimeScale(0.0f);
    player.PlayFeedbacks();
    Run(5);
    // The scale is set through a static call and is not tied to this world, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaled.count, 0);
    EXPECT_EQ(unscaled.count, 1);
}

TEST_F(FeedbackFixture, DestroyingThePlayerMidSequenceEndsItCleanly) {
    FeedbackPlayer& player = MakePlayer();
    Counter counter;
    EventsEffect& effect = CountingEffect(player, counter);
    effect.RepeatForever = true;
    effect.DelayBetweenRepeats = 0.1f;
    GameObject* target = world.CreateObject("Target");
    auto& move = player.AddEffect<PositionEffect>("Position");
    move.AnimatePositionTarget = target;
    // Far longer than the test runs, so that a move is in progress as well as a pending repeat
    // when the player goes away.
    move.AnimatePositionDuration = 5.0f;
    player.PlayFeedbacks();
    Run(3);
    // Compared with itself and not with a fixed number: an interval equal to the frame length
    // makes the exact count depend on rounding.
    const int before = counter.count;
    // The player and its effects are not touched after this; only the counter, which lives in the
    // test, is read.
    world.Destroy(player.GetGameObject());
    Run(5);
    EXPECT_EQ(counter.count, before);
}

TEST_F(FeedbackFixture, EffectsAddedAfterInitialisationJoinOnTheirFirstPlay) {
    FeedbackPlayer& player = MakePlayer("Owner");
    player.Initialize();
    auto effect = std::make_unique<EventsEffect>();
    // The list takes over the unique_ptr below, so a plain pointer is kept for the checks.
    EventsEffect* late = effect.get();
    int calls = 0;
    late->PlayEvents.AddListener([&] { ++calls; });
    // Goes straight into the list instead of through AddEffect, after Initialize has already run.
    // The play itself must therefore give the effect its owner and player.
    player.Feedbacks.Add(std::move(effect));
    player.PlayFeedbacks();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(late->Owner(), nullptr);
    EXPECT_EQ(late->Owner()->Name(), "Owner");
    EXPECT_EQ(late->Player(), &player);
}
