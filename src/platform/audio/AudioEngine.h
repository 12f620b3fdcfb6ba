#pragma once
// Sound output. Every sound is a voice of the software mixer (Mixer.h); each frame the engine mixes the
// frame's length of sound and hands it to the device through one OpenAL stream (OpenAL Soft natively,
// the browser's Web Audio on the web) and, when a capture runs, to the recording of the run. Clips are
// synthesised at start (ClipSynth); mixer groups are volume buses under "Master". Without a sound
// device everything still works and plays nothing (logged once).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.h"

namespace Platform {

struct ClipSamples {
    std::string name;
    int32_t sampleRate = 22050;
    std::vector<int16_t> samples;  // mono
    float Seconds() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / sampleRate; }
};

namespace ClipSynth {
// The game's sounds, made from tones and noise; an unknown name gives an empty clip.
ClipSamples Make(std::string_view name);
// The names Make knows.
const std::vector<std::string>& Names();
}  // namespace ClipSynth

class AudioEngine {
public:
    static AudioEngine& Global();

    // Opens the device ("" default, "null" OpenAL Soft's null driver). False (logged) when there is none.
    bool Open(const std::string& deviceName);
    void Close();
    bool IsOpen() const { return m_Device != nullptr; }

    // The samples of a clip name, synthesised on first use (empty, logged once, for an unknown name).
    // The record lives as long as the engine.
    const ClipSamples* Samples(const std::string& clipName);

    Mixer& GetMixer() { return m_Mixer; }

    // Mixes `seconds` of sound (the frame's real time; fractions of a sample carry to the next call)
    // into the device and the capture. Called once a frame by the audio system.
    void Pump(float seconds);

    // Records the mix from now on (a headless run's --audio-out); Captured() is 16-bit PCM at
    // Mixer::kSampleRate.
    void StartCapture();
    void StopCapture();
    bool IsCapturing() const { return m_Capturing; }
    const std::vector<int16_t>& Captured() const { return m_Captured; }

    // The sound switch: muting stops every voice and pauses the device (the browser's audio context
    // is suspended); unmuting resumes it.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_Muted; }

    // Starts a voice of a mixer group at the group's level; no voice when the group already plays
    // its most voices (a gang's thirty guns share one this way).
    Mixer::VoiceId StartVoice(const ClipSamples& clip, const std::string& group, float volume, float pitch,
                              double startSample = 0.0, bool loop = false);
    // At most this many voices of the group at once (0: no limit).
    void SetGroupVoiceLimit(const std::string& group, int32_t maxVoices);

    // Volume buses: a group's level times "Master" (groups other than "Master" hang under it).
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    float EffectiveVolume(const std::string& group) const;

private:
    // Queues the gathered sound (m_Pcm) on the device's stream.
    void Stream();
    void PauseDevice(bool pause);

    void* m_Device = nullptr;
    void* m_Context = nullptr;
    uint32_t m_StreamSource = 0;
    std::vector<uint32_t> m_FreeBuffers;
    size_t m_BufferCount = 0;
    std::vector<std::unique_ptr<ClipSamples>> m_Clips;
    std::vector<std::pair<std::string, float>> m_Groups{{"Master", 1.0f}};
    struct GroupVoices {
        std::string group;
        int32_t limit = 0;
        std::vector<Mixer::VoiceId> voices;
    };
    std::vector<GroupVoices> m_GroupVoices;
    Mixer m_Mixer;
    double m_PendingSamples = 0.0;
    std::vector<float> m_Mix;
    std::vector<int16_t> m_Pcm;  // mixed for the device, not yet queued
    bool m_Capturing = false;
    std::vector<int16_t> m_Captured;
    bool m_Muted = false;
};

}  // namespace Platform
