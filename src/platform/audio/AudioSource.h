#pragma once
// Plays a clip, at the source's volume times its mixer group's, on voices of the software mixer.
// PlayOneShot overlaps further sounds on the same source (each on a voice of its own); Play restarts
// the source's own clip from timeSamples (a negative pitch plays it backwards from there).

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/ObjectBehaviour.h"
#include "platform/audio/Mixer.h"

namespace Platform {

class AudioSource final : public ObjectBehaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string mixerGroup = "SFX";
    int32_t timeSamples = 0;  // where the next Play starts, in samples of the clip

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // The source's own clip is sounding (one-shots aside).
    bool IsPlaying() const;
    // Sounds started since creation (tests read it).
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
    void StopAll();

    Mixer::VoiceId m_Voice = 0;
    std::vector<Mixer::VoiceId> m_OneShots;
    int32_t m_PlayCount = 0;
};

}  // namespace Platform
