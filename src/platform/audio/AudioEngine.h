#pragma once
// Sound output through OpenAL (OpenAL Soft natively, the browser's Web Audio on the web). Clips are
// synthesised at start ("shot", "coin", "gate", "fail", "win"); mixer groups are volume buses under
// "Master". Without a sound device everything still works and plays nothing (logged once).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioClip;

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

    // The OpenAL buffer of a clip name (synthesised and uploaded on first use); 0 without a device.
    uint32_t BufferFor(const std::string& clipName);
    const ClipSamples* Samples(const std::string& clipName);

    // Volume buses: a group's level times "Master" (groups other than "Master" hang under it).
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    float EffectiveVolume(const std::string& group) const;

private:
    void* m_Device = nullptr;
    void* m_Context = nullptr;
    struct Clip {
        ClipSamples samples;
        uint32_t buffer = 0;
    };
    std::vector<Clip> m_Clips;
    std::vector<std::pair<std::string, float>> m_Groups{{"Master", 1.0f}};
};

}  // namespace Platform
