// The sound of a frame. Goals: mixing 32 playing voices into one frame of output (1/60 s at 44.1 kHz,
// with the 16-bit conversion) costs at most 0.2 ms; the feedback effects of a busy frame (30 members
// firing, a gate, a broken obstacle, five coins picked up: their sounds and taps) at most 0.05 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchMain.h"
#include "feedbacks/CorvaneFeedbackHaptics.h"
#include "feedbacks/CorvaneFeedbackSound.h"
#include "platform/AssetDatabase.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/AudioEngine.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/haptics/HapticsService.h"

namespace {

using Corvane::Feedbacks::CorvaneFeedbackHaptics;
using Corvane::Feedbacks::CorvaneFeedbackSound;

// Integer division: 44,100 samples a second over 60 gives 735 samples for each frame.
constexpr size_t kFrameSamples = Platform::Mixer::kSampleRate / 60;

// The mixer is a local one and the global engine only supplies the clips' samples, so nothing
// another benchmark left playing there is part of this mix. Starting the voices and sizing both
// buffers happen before the loop and are not timed.
void BM_Mix32VoicesOneFrame(benchmark::State& state) {
    Platform::AudioEngine& engine = Platform::AudioEngine::Global();
    Platform::Mixer mixer;
    const char* clips[] = {"shot", "coin", "gate", "break", "win", "claim", "hit", "upgrade"};
    // The eight clips are used in turn, four voices each. The fourth argument rises by 0.02 a
    // voice, from 0.8 to 1.42, so no two voices of the same clip are started alike.
    for (int i = 0; i < 32; ++i)
        mixer.Start(*engine.Samples(clips[i % 8]), 0.1f, 0.8f + 0.02f * static_cast<float>(i), 0.0, true);
    std::vector<float> mix(kFrameSamples);
    std::vector<int16_t> pcm(kFrameSamples);
    for (auto _ : state) {
        mixer.Render(mix.data(), mix.size());
        for (size_t i = 0; i < mix.size(); ++i)
            pcm[i] = Platform::Mixer::ToPcm(mix[i]);
        benchmark::DoNotOptimize(pcm.data());
    }
    // Read after the last render, so the report shows whether all 32 voices were still playing
    // when the timing ended. A lower number means part of the run mixed less than the goal
    // assumes.
    state.counters["voices"] = static_cast<double>(mixer.PlayingCount());
}
BENCHMARK(BM_Mix32VoicesOneFrame)->Unit(benchmark::kMicrosecond);

// Builds one object with a ready player on it. The clip must already exist in the world's assets
// under this name, because it is looked up here, and the effects are added and filled in before
// Initialize. The returned reference points at a component of the world, so it must not be used
// after that world is gone.
Platform::FeedbackPlayer& SoundPlayer(Platform::World& world, const char* clip, const char* group,
                                      Platform::HapticPreset haptic = Platform::HapticPreset::None) {
    auto& player = *world.CreateObject(clip)->AddComponent<Platform::FeedbackPlayer>();
    auto& sound = player.AddEffect<CorvaneFeedbackSound>("Sound");
    sound.Sfx = Platform::Ref<Platform::AudioClip>(world.Assets().Find<Platform::AudioClip>(clip));
    sound.PlayMethod = CorvaneFeedbackSound::PlayMethods::Pool;
    sound.PoolSize = 1;
    sound.MinPitch = 0.95f;
    sound.MaxPitch = 1.05f;
    sound.SfxAudioMixerGroup = group;
    if (haptic != Platform::HapticPreset::None)
        player.AddEffect<CorvaneFeedbackHaptics>("Haptic").HapticType = haptic;
    player.Initialize();
    return player;
}

void BM_BusyFrameEffects(benchmark::State& state) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    for (const char* clip : {"shot", "gate", "break", "coin"})
        world.Assets().Create<Platform::AudioClip>(clip);
    Platform::AudioEngine& engine = Platform::AudioEngine::Global();
    // These limits are set on the global engine and matched by name with the groups given to
    // SoundPlayer below. A group renamed in one place only would lose its limit.
    engine.SetGroupVoiceLimit("Shots", 1);
    engine.SetGroupVoiceLimit("Coins", 3);
    Platform::HeadlessHost host(world);
    host.RunFrames(1);
    std::vector<Platform::FeedbackPlayer*> members;
    for (int i = 0; i < 30; ++i)
        members.push_back(&SoundPlayer(world, "shot", "Shots"));
    Platform::FeedbackPlayer& gate = SoundPlayer(world, "gate", "UI", Platform::HapticPreset::RigidImpact);
    Platform::FeedbackPlayer& breaking =
        SoundPlayer(world, "break", "Breaks", Platform::HapticPreset::HeavyImpact);
    std::vector<Platform::FeedbackPlayer*> coins;
    for (int i = 0; i < 5; ++i)
        coins.push_back(&SoundPlayer(world, "coin", "Coins", Platform::HapticPreset::LightImpact));
    for (auto _ : state) {
        // One iteration makes 37 PlayFeedbacks calls: 30 members, the gate, the obstacle and five
        // coins. Seven of these players also carry a haptic effect.
        for (Platform::FeedbackPlayer* member : members)
            member->PlayFeedbacks();
        gate.PlayFeedbacks();
        breaking.PlayFeedbacks();
        for (Platform::FeedbackPlayer* coin : coins)
            coin->PlayFeedbacks();
        state.PauseTiming();
        engine.GetMixer().StopAll();  // the next frame finds every voice free again
        Platform::HapticsService::ClearRecorded();
        state.ResumeTiming();
    }
    // Worked out by hand from the limits above, not measured: one shot, one gate, one break and
    // three of the five coins make 6. Change it together with the limits.
    state.counters["voices_per_frame"] = 1 + 1 + 1 + 3;
}
BENCHMARK(BM_BusyFrameEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
