#pragma once
// The feedback fixture (0.1 s frames) with a save record, so effects can read the player's sound and
// haptics switches, and the game's clips as assets.

#include "../platform/feedback/FeedbackTestSupport.h"
#include "data/local/PlayerData.h"
#include "platform/AssetDatabase.h"
#include "platform/AudioClip.h"
#include "platform/audio/AudioEngine.h"

namespace FeedbacksTest {

class FeedbacksFixture : public FeedbackTest::FeedbackFixture {
protected:
    FeedbacksFixture() {
        player = world.Assets().Create<Corvane::Data::Local::PlayerData>("PlayerData");
        Platform::AudioEngine::Global().GetMixer().StopAll();
    }
    ~FeedbacksFixture() override { Platform::AudioEngine::Global().GetMixer().StopAll(); }

    Platform::AudioClip* Clip(const std::string& name) {
        if (auto* clip = world.Assets().Find<Platform::AudioClip>(name)) return clip;
        return world.Assets().Create<Platform::AudioClip>(name);
    }
    Corvane::Data::Local::SettingsData& Settings() { return player->m_Data.m_Settings; }

    Corvane::Data::Local::PlayerData* player = nullptr;
};

}  // namespace FeedbacksTest
