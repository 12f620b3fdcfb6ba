/*
 * Checks the sound effect's ways of playing: a cached source, a temporary object, a pool of
 * sources, and a request raised for others to play. A test picks the method and the clip with
 * MakeSound, changes the fields, calls Initialize and plays. Results are read from the source
 * used, or from the count of voices in the global mixer, which the base fixture empties before and
 * after a test. The sound switch of the settings stands before both play and stop.
 */
#include <gtest/gtest.h>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CorvaneFeedbackSound.h"
#include "platform/Transform.h"
#include "platform/audio/SoundRequests.h"
#include "support/LogCapture.h"

using namespace Platform;
using Corvane::Feedbacks::CorvaneFeedbackSound;
using Method = CorvaneFeedbackSound::PlayMethods;

namespace {

class SoundFeedback : public FeedbacksTest::FeedbacksFixture {
protected:
    CorvaneFeedbackSound& MakeSound(Method method, const std::string& clip = "win") {
        FeedbackPlayer& fp = MakePlayer();
        player_ = &fp;
        auto& sound = fp.AddEffect<CorvaneFeedbackSound>("Sound");
        sound.PlayMethod = method;
        // An empty name leaves the effect with no clip. Another name gives an asset even when the
        // engine has no samples under it.
        if (!clip.empty()) sound.Sfx = Ref<AudioClip>(Clip(clip));
        return sound;
    }
    void Initialize() { player_->Initialize(); }
    size_t Voices() const { return AudioEngine::Global().GetMixer().PlayingCount(); }

    FeedbackPlayer* player_ = nullptr;
};

TEST_F(SoundFeedback, SoundSwitchedOffPlaysAndStopsNothing) {
    for (Method method : {Method::Cached, Method::OnDemand, Method::Pool}) {
        SCOPED_TRACE(static_cast<int>(method));
        Settings().m_IsSoundOn = false;
        CorvaneFeedbackSound& sound = MakeSound(method);
        // Initialised with sound off, yet the play after switching on is heard without a second
        // Initialize: the switch is read at play time.
        Initialize();
        player_->PlayFeedbacks();
        EXPECT_EQ(Voices(), 0u);
        Settings().m_IsSoundOn = true;
        player_->PlayFeedbacks();
        EXPECT_EQ(Voices(), 1u);
        // Stop is refused while sound is off, so the voice started with it on goes on.
        Settings().m_IsSoundOn = false;
        player_->StopFeedbacks();
        EXPECT_EQ(Voices(), 1u);
        Settings().m_IsSoundOn = true;
        player_->StopFeedbacks();
        EXPECT_EQ(Voices(), 0u) << "stop ends the source last used";
        (void)sound;
        AudioEngine::Global().GetMixer().StopAll();
    }
}

TEST_F(SoundFeedback, APoolOfTwoDropsTheThirdPlayOfALongClipUntilOneIsFree) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Pool, "win");  // 0.9 s
    // Set before Initialize, which creates the pooled sources.
    sound.PoolSize = 2;
    Initialize();
    ASSERT_EQ(sound.Pool().size(), 2u);
    EXPECT_EQ(sound.Pool()[1].Get()->GetGameObject()->Name(), "PooledAudioSource1");
    for (int i = 0; i < 3; ++i)
        player_->PlayFeedbacks();
    EXPECT_EQ(Voices(), 2u);
    // Two starts in total: the third play neither waits nor restarts a busy source.
    EXPECT_EQ(sound.Pool()[0].Get()->PlayCount() + sound.Pool()[1].Get()->PlayCount(), 2);
    Run(10);  // both clips have ended
    EXPECT_EQ(Voices(), 0u);
    player_->PlayFeedbacks();
    EXPECT_EQ(Voices(), 1u);
}

TEST_F(SoundFeedback, VolumeFollowsThePlayIntensityUnlessConstant) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Cached);
    Initialize();
    // The default volume bounds give 1, so the intensity alone makes it 0.5.
    player_->PlayFeedbacks(glm::vec3(0.0f), 0.5f);
    ASSERT_NE(sound.CachedAudioSource(), nullptr);
    EXPECT_FLOAT_EQ(sound.CachedAudioSource()->volume, 0.5f);
    sound.ConstantIntensity = true;
    player_->PlayFeedbacks(glm::vec3(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(sound.CachedAudioSource()->volume, 1.0f);
}

TEST_F(SoundFeedback, VolumeAndPitchAreDrawnInsideTheirBounds) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Cached, "coin");
    sound.MinVolume = 0.2f;
    sound.MaxVolume = 0.4f;
    sound.MinPitch = 0.8f;
    sound.MaxPitch = 1.2f;
    Initialize();
    // The one cached source gets a new draw at each play, so it is read again after each of the
    // 20.
    for (int i = 0; i < 20; ++i) {
        player_->PlayFeedbacks();
        const AudioSource& source = *sound.CachedAudioSource();
        EXPECT_GE(source.volume, 0.2f);
        EXPECT_LE(source.volume, 0.4f);
        EXPECT_GE(source.pitch, 0.8f);
        EXPECT_LE(source.pitch, 1.2f);
    }
}

TEST_F(SoundFeedback, OnDemandObjectGoesAfterTheClipsLength) {
    CorvaneFeedbackSound& sound = MakeSound(Method::OnDemand, "coin");  // 0.25 s
    Initialize();
    player_->PlayFeedbacks(glm::vec3(1.0f, 2.0f, 3.0f), 1.0f);
    GameObject* temp = world.FindObjectByName("TempAudio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetTransform()->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sound.TempAudioSource()->GetGameObject(), temp);
    // At 0.2 s the 0.25 s clip still plays, so its object must be there; at 0.4 s it must be gone.
    Run(2);
    EXPECT_NE(world.FindObjectByName("TempAudio"), nullptr);
    Run(2);
    EXPECT_EQ(world.FindObjectByName("TempAudio"), nullptr);
}

TEST_F(SoundFeedback, PlayingBackwardsStartsAtTheEndWithTheNegatedPitch) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Cached, "coin");
    player_->Direction = FeedbackDirection::Backwards;
    Initialize();
    player_->PlayFeedbacks();
    const AudioSource& source = *sound.CachedAudioSource();
    EXPECT_FLOAT_EQ(source.pitch, -1.0f);
    // Sample indexes start at 0, so the last is the count less one. Starting at 0 with a negative
    // pitch would leave nothing to play.
    EXPECT_EQ(source.timeSamples,
              static_cast<int32_t>(AudioEngine::Global().Samples("coin")->samples.size()) - 1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundFeedback, RandomClipsAndTheDurationOfTheLongest) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Cached, "");
    sound.RandomSfx = {Ref<AudioClip>(Clip("coin")), Ref<AudioClip>(Clip("win"))};
    // Which clip a play will draw is not known beforehand, so the duration is that of the longest,
    // 0.9 s rather than 0.25 s.
    EXPECT_FLOAT_EQ(sound.Duration(), AudioEngine::Global().Samples("win")->Seconds());
    Initialize();
    bool heard[2] = {false, false};
    // If both clips are equally likely, 40 draws miss one of them with a chance of 2 / 2^40.
    for (int i = 0; i < 40; ++i) {
        player_->PlayFeedbacks();
        // The comparison serves as the index: false, 0, stands for coin and true, 1, for win.
        heard[sound.CachedAudioSource()->clip.Get() == Clip("win")] = true;
    }
    EXPECT_TRUE(heard[0] && heard[1]);
}

TEST_F(SoundFeedback, ABadClipDescriptionLogsOnceAndPlaysNothing) {
    struct Case {
        const char* name;
        const char* clip;
        float minVolume, maxVolume, minPitch, maxPitch;
        const char* logged;
    };
    // Volume bounds must lie within 0 to 1 and pitch bounds above 0 and no higher than 3. The
    // lower pitch must not exceed the upper either: 1.5 and 1.2 are both allowed values but
    // crossed.
    const Case cases[] = {
        {"no clip", "", 1, 1, 1, 1, "has no clip"},
        {"unknown clip", "nope", 1, 1, 1, 1, "has no sound"},
        {"volume above 1", "coin", 1, 1.5f, 1, 1, "volume bounds"},
        {"negative volume", "coin", -0.5f, 1, 1, 1, "volume bounds"},
        {"pitch of 0", "coin", 1, 1, 0, 1, "pitch bounds"},
        {"pitch above 3", "coin", 1, 1, 1, 5, "pitch bounds"},
        {"bounds crossed", "coin", 1, 1, 1.5f, 1.2f, "pitch bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, opened before Initialize, so the count below covers the
        // initialisation and both plays.
        TestSupport::LogCapture log;
        CorvaneFeedbackSound& sound = MakeSound(Method::Pool, c.clip);
        sound.MinVolume = c.minVolume;
        sound.MaxVolume = c.maxVolume;
        sound.MinPitch = c.minPitch;
        sound.MaxPitch = c.maxPitch;
        Initialize();
        player_->PlayFeedbacks();
        player_->PlayFeedbacks();
        EXPECT_EQ(Voices(), 0u);
        EXPECT_TRUE(log.Contains(c.logged)) << "logged: " << log.Contains("plays nothing");
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const TestSupport::LogLine& l) {
                                    return l.text.find("plays nothing") != std::string::npos;
                                }),
                  1)
            << "once, not at every play";
    }
}

TEST_F(SoundFeedback, EventModeRaisesTheSoundRequest) {
    CorvaneFeedbackSound& sound = MakeSound(Method::Event, "coin");
    sound.SfxAudioMixerGroup = "UI";
    Initialize();
    std::vector<SoundRequest> requests;
    const ConnectionId id = SoundRequests().Connect([&](const SoundRequest& r) { requests.push_back(r); });
    player_->PlayFeedbacks(glm::vec3(0.0f), 0.5f);
    // Disconnected before the assertions: a failed ASSERT leaves the test at once, and the
    // callback refers to the local vector.
    SoundRequests().Disconnect(id);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].clip, Clip("coin"));
    EXPECT_EQ(requests[0].mixerGroup, "UI");
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(Voices(), 0u);
}

}  // namespace
