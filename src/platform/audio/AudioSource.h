#pragma once
// Plays a clip, at the source's volume times its mixer group's. PlayOneShot overlaps further sounds on
// the same source (each on a voice of its own); Play restarts the source's own clip.

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

class AudioSource final : public ObjectBehaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : ObjectBehaviour(other),
          clip(other.clip),
          volume(other.volume),
          pitch(other.pitch),
          loop(other.loop),
          playOnAwake(other.playOnAwake),
          mixerGroup(other.mixerGroup) {}
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string mixerGroup = "SFX";

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;
    // Sounds started since creation (also counted without a sound device; tests read it).
    int32_t PlayCount() const { return m_PlayCount; }

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mixerGroup", mixerGroup);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    uint32_t Voice(bool own);
    void Release();

    uint32_t m_Source = 0;
    std::vector<uint32_t> m_OneShots;
    int32_t m_PlayCount = 0;
    double m_PlayingUntil = 0.0;  // when no device: the clip's length from its start
};

}  // namespace Platform
