#pragma once
// The software mixer every sound goes through: voices read their clip at their own pitch (linear
// interpolation, a negative pitch plays backwards) and are summed at the output rate. The same mix
// feeds the sound device and the offline recording of a headless run, so both hear the same thing
// and a voice's end is known without asking the device.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct ClipSamples;

class Mixer {
public:
    static constexpr int32_t kSampleRate = 44100;
    static constexpr size_t kMaxVoices = 64;
    using VoiceId = uint32_t;  // 0: no voice

    // Starts a clip at a sample position; no voice (0) when the clip is empty, the pitch is 0 or
    // every voice is busy (the new sound is the one dropped: the ones playing are already heard).
    VoiceId Start(const ClipSamples& clip, float gain, float pitch, double startSample = 0.0,
                  bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetGain(VoiceId voice, float gain);
    size_t PlayingCount() const;

    // Mixes the next `frames` output samples into out (overwritten) and moves every voice on; with
    // a null out the voices only move on.
    void Render(float* out, size_t frames);

    // A mixed sample as 16-bit PCM. Above 0.7 the level is compressed smoothly instead of clipped, so
    // a pile-up of sounds gets louder without cracking.
    static int16_t ToPcm(float sample);

private:
    struct Voice {
        VoiceId id = 0;
        const ClipSamples* clip = nullptr;
        double position = 0.0;  // in clip samples
        double step = 0.0;      // clip samples per output sample
        float gain = 0.0f;
        bool loop = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> m_Voices = std::vector<Voice>(kMaxVoices);
    VoiceId m_NextId = 1;
};

}  // namespace Platform
