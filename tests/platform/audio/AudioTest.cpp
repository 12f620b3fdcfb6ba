/*
 * Checks the synthesised clips, the volume groups and the playback bookkeeping of AudioSource.
 * Clips are made by name and measured directly, while the group and source tests work on the one
 * global AudioEngine. As that engine outlives a test, each test that changes it puts the volumes
 * back or closes the device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"

using namespace Platform;

namespace {

TEST(ClipSynth, EveryGameSoundIsShortAudibleAndWithinRange) {
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        const ClipSamples clip = ClipSynth::Make(name);
        EXPECT_GT(clip.Seconds(), 0.05f);
        EXPECT_LT(clip.Seconds(), 1.5f);
        // An int holds the magnitude of -32768, which an int16_t cannot.
        int peak = 0;
        for (int16_t s : clip.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 8000 is about a quarter of the 16-bit full scale of 32767.
        EXPECT_GT(peak, 8000);                                   // clearly audible
        EXPECT_EQ(ClipSynth::Make(name).samples, clip.samples);  // the same every run
    }
    EXPECT_TRUE(ClipSynth::Make("nope").samples.empty());
}

TEST(AudioEngine, GroupsAreVolumeBusesUnderMaster) {
    AudioEngine& engine = AudioEngine::Global();
    engine.SetGroupVolume("Master", 0.5f);
    engine.SetGroupVolume("SFX", 0.5f);
    engine.SetGroupVolume("Music", 2.0f);  // clamped
    // A group is multiplied by Master: 0.5 × 0.5 = 0.25. Music is held to 1 and gives 0.5, an
    // unknown group counts as 1, and Master is not applied to itself.
    EXPECT_FLOAT_EQ(engine.EffectiveVolume("SFX"), 0.25f);
    EXPECT_FLOAT_EQ(engine.EffectiveVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(engine.EffectiveVolume("Unknown"), 0.5f);
    EXPECT_FLOAT_EQ(engine.EffectiveVolume("Master"), 0.5f);
    engine.SetGroupVolume("Master", 1.0f);
    engine.SetGroupVolume("SFX", 1.0f);
    engine.SetGroupVolume("Music", 1.0f);
}

TEST(AudioSource, PlaysOnTheNullDeviceAndWithoutAnyDevice) {
    World world;
    world.Scenes().CreateScene("Main");
    AudioClip coin;
    coin.SetName("coin");
    // The pass without a device must come first, because the device opened in the second pass
    // stays open until Close.
    for (bool withDevice : {false, true}) {
        SCOPED_TRACE(withDevice ? "null device" : "no device");
        if (withDevice && !AudioEngine::Global().Open("null"))
            GTEST_SKIP() << "OpenAL has no null driver here";
        auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = &coin;
        source->Play();
        source->PlayOneShot(coin, 0.5f);
        // A one-shot counts as a play too.
        EXPECT_EQ(source->PlayCount(), 2);
        if (!withDevice) {
            EXPECT_TRUE(source->IsPlaying());  // for the clip's length
        }
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
        world.Destroy(source->GetGameObject());
    }
    AudioEngine::Global().Close();
}

}  // namespace
