/*
 * Applies the group settings on enable only, but the mute state every frame, so a change to
 * m_Groups at run time waits for the next enable.
 */
#include "feedbacks/SoundSwitch.h"

#include "feedbacks/FeedbackSettings.h"
#include "platform/audio/AudioEngine.h"

namespace Corvane::Feedbacks {

void SoundSwitch::OnEnable() {
    Platform::AudioEngine& engine = Platform::AudioEngine::Global();
    for (const MixerGroupSetting& group : m_Groups) {
        engine.SetGroupVolume(group.m_Name, group.m_Volume);
        engine.SetGroupVoiceLimit(group.m_Name, group.m_MaxVoices);
    }
    // Set here too, so the switch already holds before the first OnUpdate.
    engine.SetMuted(!IsSoundOn());
}

void SoundSwitch::OnUpdate() {
    Platform::AudioEngine::Global().SetMuted(!IsSoundOn());
}

}  // namespace Corvane::Feedbacks
