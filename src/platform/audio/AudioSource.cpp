/*
 * Turns play calls into mixer voices and remembers their ids: one for the source's own clip, a
 * list for its one-shots. Voices start through the engine, which knows the group's level and voice
 * limit, but are stopped and queried on the mixer itself. Disabling or destroying the source
 * silences both kinds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"

namespace Platform {

AudioSource::~AudioSource() {
    StopAll();
}

void AudioSource::StopAll() {
    Mixer& mixer = AudioEngine::Global().GetMixer();
    mixer.Stop(m_Voice);
    m_Voice = 0;
    for (Mixer::VoiceId voice : m_OneShots)
        mixer.Stop(voice);
    m_OneShots.clear();
}

void AudioSource::Play() {
    AudioClip* c = clip.Get();
    if (!c) return;
    ++m_PlayCount;
    AudioEngine& engine = AudioEngine::Global();
    Mixer& mixer = engine.GetMixer();
    // Stopped first, so the restarted clip does not sound twice and its slot is free for the new
    // voice.
    mixer.Stop(m_Voice);
    m_Voice = engine.StartVoice(*engine.Samples(c->Name()), mixerGroup, volume, pitch,
                                static_cast<double>(timeSamples), loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    ++m_PlayCount;
    AudioEngine& engine = AudioEngine::Global();
    Mixer& mixer = engine.GetMixer();
    // Ids of ended one-shots are dropped here, or the list would grow with each sound.
    m_OneShots.erase(std::remove_if(m_OneShots.begin(), m_OneShots.end(),
                                    [&](Mixer::VoiceId v) { return !mixer.IsPlaying(v); }),
                     m_OneShots.end());
    // A one-shot starts at sample 0, where a negative pitch would end at once, so pitch -1 plays
    // as 1.
    const Mixer::VoiceId voice = engine.StartVoice(*engine.Samples(oneShot.Name()), mixerGroup,
                                                   volume * volumeScale, pitch > 0.0f ? pitch : 1.0f);
    if (voice) m_OneShots.push_back(voice);
}

void AudioSource::Stop() {
    AudioEngine::Global().GetMixer().Stop(m_Voice);
    m_Voice = 0;
}

bool AudioSource::IsPlaying() const {
    return AudioEngine::Global().GetMixer().IsPlaying(m_Voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnUpdate() {
    // A group's volume may change while a looping sound plays.
    if (loop && m_Voice)
        AudioEngine::Global().GetMixer().SetGain(m_Voice,
                                                 volume * AudioEngine::Global().EffectiveVolume(mixerGroup));
}

}  // namespace Platform
