#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include "platform/Time.h"
#include "platform/audio/AudioEngine.h"

namespace Platform {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    if (!AudioEngine::Global().IsOpen()) return;
    if (m_Source) alDeleteSources(1, &m_Source);
    if (!m_OneShots.empty()) alDeleteSources(static_cast<ALsizei>(m_OneShots.size()), m_OneShots.data());
    m_Source = 0;
    m_OneShots.clear();
}

uint32_t AudioSource::Voice(bool own) {
    if (!AudioEngine::Global().IsOpen()) return 0;
    if (own) {
        if (!m_Source) alGenSources(1, &m_Source);
        return m_Source;
    }
    // Reuse a finished one-shot voice before making another.
    for (uint32_t source : m_OneShots) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return source;
    }
    uint32_t source = 0;
    alGenSources(1, &source);
    if (source) m_OneShots.push_back(source);
    return source;
}

void AudioSource::Play() {
    AudioClip* c = clip.Get();
    if (!c) return;
    ++m_PlayCount;
    AudioEngine& engine = AudioEngine::Global();
    m_PlayingUntil = loop ? 1e300 : Time::UnscaledTime() + engine.Samples(c->Name())->Seconds();
    const uint32_t source = Voice(true);
    const uint32_t buffer = engine.BufferFor(c->Name());
    if (!source || !buffer) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume * engine.EffectiveVolume(mixerGroup));
    alSourcef(source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
    alSourcePlay(source);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    ++m_PlayCount;
    AudioEngine& engine = AudioEngine::Global();
    const uint32_t buffer = engine.BufferFor(oneShot.Name());
    const uint32_t source = buffer ? Voice(false) : 0;
    if (!source) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, volume * volumeScale * engine.EffectiveVolume(mixerGroup));
    alSourcef(source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
    alSourcePlay(source);
}

void AudioSource::Stop() {
    m_PlayingUntil = 0.0;
    if (m_Source && AudioEngine::Global().IsOpen()) alSourceStop(m_Source);
}

bool AudioSource::IsPlaying() const {
    if (!AudioEngine::Global().IsOpen() || !m_Source) return Time::UnscaledTime() < m_PlayingUntil;
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnUpdate() {
    // A group's volume may change while a looping sound plays.
    if (m_Source && loop && AudioEngine::Global().IsOpen())
        alSourcef(m_Source, AL_GAIN, volume * AudioEngine::Global().EffectiveVolume(mixerGroup));
}

}  // namespace Platform
