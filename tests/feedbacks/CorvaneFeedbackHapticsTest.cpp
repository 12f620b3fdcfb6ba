/*
 * Plays haptic effects through feedback players and compares the requests recorded by
 * HapticsService with the ones expected. A play passes the haptics switch in the settings first; a
 * continuous vibration then goes on as a task over the following frames and reports itself through
 * the static ContinuousPlaying flag. Since the record and that flag outlive a test, the fixture
 * resets both before it begins.
 */
#include <gtest/gtest.h>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CorvaneFeedbackHaptics.h"
#include "platform/haptics/HapticsService.h"

using namespace Platform;
using Corvane::Feedbacks::CorvaneFeedbackHaptics;
using Method = CorvaneFeedbackHaptics::HapticMethods;
using Kind = HapticRequest::Kind;
using Corvane::Feedbacks::HapticWaveForm;

namespace {

class HapticFeedback : public FeedbacksTest::FeedbacksFixture {
protected:
    HapticFeedback() {
        HapticsService::ClearRecorded();
        CorvaneFeedbackHaptics::ContinuousPlaying = false;
    }
    // The effect is handed back because tests set its duration, curve or waveform after
    // Initialize; those fields are read at play time.
    FeedbackPlayer& MakeHaptic(Method method, CorvaneFeedbackHaptics** effect = nullptr) {
        FeedbackPlayer& fp = MakePlayer();
        auto& haptic = fp.AddEffect<CorvaneFeedbackHaptics>("Haptic");
        haptic.HapticMethod = method;
        haptic.HapticType = HapticPreset::HeavyImpact;
        if (effect) *effect = &haptic;
        fp.Initialize();
        return fp;
    }
    static std::vector<Kind> Kinds() {
        std::vector<Kind> kinds;
        for (const HapticRequest& r : HapticsService::Recorded())
            kinds.push_back(r.kind);
        return kinds;
    }
};

TEST_F(HapticFeedback, EachMethodReachesTheServiceAndNoneDoesWithHapticsOff) {
    HapticWaveForm* form = world.Assets().Create<HapticWaveForm>("Buzz");
    form->m_Timings = {0, 40, 60, 40};
    struct Case {
        Method method;
        std::vector<Kind> expected;
    };
    // Continuous expects a start and an update at once, since its first update goes out in the
    // frame of the play. AdvancedContinuous sends no request.
    const Case cases[] = {
        {Method::NativePreset, {Kind::Preset}},
        {Method::Transient, {Kind::Transient}},
        {Method::AdvancedTransient, {Kind::Transient}},
        {Method::AdvancedPattern, {Kind::Pattern}},
        {Method::Continuous, {Kind::ContinuousStart, Kind::ContinuousUpdate}},
        {Method::AdvancedContinuous, {}},
    };
    for (bool on : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + (on ? " on" : " off"));
            HapticsService::ClearRecorded();
            // The flag is shared by all effects and no frame runs between cases, so a Continuous
            // case could leave it set for the next one.
            CorvaneFeedbackHaptics::ContinuousPlaying = false;
            Settings().m_IsHapticOn = on;
            CorvaneFeedbackHaptics* haptic = nullptr;
            FeedbackPlayer& fp = MakeHaptic(c.method, &haptic);
            haptic->AndroidWaveFormFile = Ref<HapticWaveForm>(form);
            fp.PlayFeedbacks();
            EXPECT_EQ(Kinds(), on ? c.expected : std::vector<Kind>{});
            world.Destroy(fp.GetGameObject());
        }
    }
    // Stop too: with haptics off a running continuous vibration is not stopped by it.
    Settings().m_IsHapticOn = false;
    // Set by hand to stand for a vibration under way; Stop would clear it if it got past the
    // switch.
    CorvaneFeedbackHaptics::ContinuousPlaying = true;
    HapticsService::ClearRecorded();
    MakeHaptic(Method::Stop).PlayFeedbacks();
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(CorvaneFeedbackHaptics::ContinuousPlaying);
}

TEST_F(HapticFeedback, AStopHalfWayEndsTheContinuousVibrationAndItsTask) {
    CorvaneFeedbackHaptics* continuous = nullptr;
    FeedbackPlayer& long_ = MakeHaptic(Method::Continuous, &continuous);
    continuous->ContinuousDuration = 1.0f;
    // Intensity falls from 1 to 0 over the second, so the updates around 0.5 s lie near 0.5,
    // inside the 0.3 to 0.7 window checked below.
    continuous->ContinuousIntensityCurve = AnimationCurve::Linear(0, 1, 1, 0);
    FeedbackPlayer& stop = MakeHaptic(Method::Stop);
    long_.PlayFeedbacks();
    EXPECT_TRUE(CorvaneFeedbackHaptics::ContinuousPlaying);
    Run(5);  // 0.5 s
    stop.PlayFeedbacks();
    EXPECT_FALSE(CorvaneFeedbackHaptics::ContinuousPlaying);
    EXPECT_EQ(Kinds().back(), Kind::ContinuousStop);
    // Counted after the stop request, so a late update or a second stop from the task would raise
    // the number.
    const size_t requests = HapticsService::Recorded().size();
    Run(1);
    EXPECT_EQ(HapticsService::Recorded().size(), requests) << "the task ended on its next frame";
    EXPECT_FALSE(long_.IsPlaying());
    // Updates followed the intensity curve on the way.
    bool faded = false;
    for (const HapticRequest& r : HapticsService::Recorded())
        if (r.kind == Kind::ContinuousUpdate && r.intensity < 0.7f && r.intensity > 0.3f) faded = true;
    EXPECT_TRUE(faded);
}

TEST_F(HapticFeedback, AContinuousVibrationRunsItsDurationThenStopsItselfAndClearsTheFlag) {
    CorvaneFeedbackHaptics* continuous = nullptr;
    FeedbackPlayer& fp = MakeHaptic(Method::Continuous, &continuous);
    continuous->ContinuousDuration = 0.5f;
    fp.PlayFeedbacks();
    Run(3);
    EXPECT_TRUE(CorvaneFeedbackHaptics::ContinuousPlaying);
    // Seven frames make 0.7 s, past the 0.5 s duration; the check at 0.3 s fell inside it.
    Run(4);
    EXPECT_FALSE(CorvaneFeedbackHaptics::ContinuousPlaying);
    const std::vector<Kind> kinds = Kinds();
    EXPECT_EQ(kinds.front(), Kind::ContinuousStart);
    EXPECT_EQ(kinds.back(), Kind::ContinuousStop);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::ContinuousStop), 1);
}

}  // namespace
