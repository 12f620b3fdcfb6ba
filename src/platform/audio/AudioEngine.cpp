#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/Log.h"

namespace Platform {

AudioEngine& AudioEngine::Global() {
    static auto* engine = new AudioEngine();  // lives to the very end of the program
    return *engine;
}

bool AudioEngine::Open(const std::string& deviceName) {
    if (m_Device) return true;
#if !defined(__EMSCRIPTEN__)
    // OpenAL Soft picks its backend when the first device opens; machines without sound use "null".
    if (deviceName == "null") setenv("ALSOFT_DRIVERS", "null", 1);
#endif
    ALCdevice* device =
        alcOpenDevice(deviceName.empty() || deviceName == "null" ? nullptr : deviceName.c_str());
    if (!device) {
        Log::Warning("No sound device: the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("The sound device could not start: the game runs silent");
        return false;
    }
    m_Device = device;
    m_Context = context;
    return true;
}

void AudioEngine::Close() {
    if (!m_Device) return;
    for (Clip& clip : m_Clips)
        if (clip.buffer) alDeleteBuffers(1, &clip.buffer), clip.buffer = 0;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    alcCloseDevice(static_cast<ALCdevice*>(m_Device));
    m_Device = m_Context = nullptr;
}

const ClipSamples* AudioEngine::Samples(const std::string& clipName) {
    for (const Clip& clip : m_Clips)
        if (clip.samples.name == clipName) return &clip.samples;
    m_Clips.push_back({ClipSynth::Make(clipName), 0});
    if (m_Clips.back().samples.samples.empty()) Log::Warning("No sound named '" + clipName + "'");
    return &m_Clips.back().samples;
}

uint32_t AudioEngine::BufferFor(const std::string& clipName) {
    const ClipSamples* samples = Samples(clipName);
    if (!m_Device || samples->samples.empty()) return 0;
    Clip& clip =
        *std::find_if(m_Clips.begin(), m_Clips.end(), [&](const Clip& c) { return &c.samples == samples; });
    if (!clip.buffer) {
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, AL_FORMAT_MONO16, clip.samples.samples.data(),
                     static_cast<ALsizei>(clip.samples.samples.size() * sizeof(int16_t)),
                     clip.samples.sampleRate);
    }
    return clip.buffer;
}

void AudioEngine::SetGroupVolume(const std::string& group, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [name, level] : m_Groups)
        if (name == group) {
            level = volume;
            return;
        }
    m_Groups.emplace_back(group, volume);
}

float AudioEngine::GroupVolume(const std::string& group) const {
    for (const auto& [name, level] : m_Groups)
        if (name == group) return level;
    return 1.0f;
}

float AudioEngine::EffectiveVolume(const std::string& group) const {
    const float master = GroupVolume("Master");
    return group.empty() || group == "Master" ? master : master * GroupVolume(group);
}

}  // namespace Platform
