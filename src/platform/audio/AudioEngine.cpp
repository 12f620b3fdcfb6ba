/*
 * Mixes voices in software and streams the result to a single OpenAL source, so the device sees
 * one mono stream however many sounds play. StartVoice hands a clip to the mixer at its group's
 * volume and within its group's voice limit; Pump turns elapsed time into mixed samples and
 * gathers them until Stream queues them as one buffer. Without a device, or while muted, Pump
 * still runs the mixer but sends nothing out, and a capture records the mix independently of the
 * device.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/Log.h"
#include "platform/backend/HostEvents.h"

namespace Platform {

namespace {
// The device plays what the frames mixed; a few frames of sound in flight absorb uneven frames, and a
// stream that ran dry starts again behind a short silence instead of stuttering.
constexpr size_t kMaxQueuedBuffers = 5;
// One twenty-fifth of a second, so 40 ms of silence.
constexpr size_t kPrebufferSamples = Mixer::kSampleRate / 25;
// Frames are gathered into blocks of about 46 ms: the browser makes a Web Audio node for every
// buffer, and one a frame costs more than the whole mix.
constexpr size_t kStreamBlock = 2048;
}  // namespace

AudioEngine& AudioEngine::Global() {
    static auto* engine = new AudioEngine();  // lives to the very end of the program
    return *engine;
}

// Returns true at once when a device is already open. On failure nothing is kept, so the engine
// stays usable without sound and Open can be tried again.
bool AudioEngine::Open(const std::string& deviceName) {
    if (m_Device) return true;
    ChooseAudioDriver(deviceName);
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
    // Needs the context made current above, since OpenAL calls act on the current context.
    alGenSources(1, &m_StreamSource);
    alSourcei(m_StreamSource, AL_SOURCE_RELATIVE, AL_TRUE);
    // SetMuted may have run before there was a device to pause, so the stored state is applied
    // now.
    if (m_Muted) PauseDevice(true);
    return true;
}

void AudioEngine::Close() {
    if (!m_Device) return;
    // The source and the buffers go first, while the context they are deleted through is still
    // current; the context goes before its device.
    if (m_StreamSource) {
        alSourceStop(m_StreamSource);
        alSourcei(m_StreamSource, AL_BUFFER, 0);
        alDeleteSources(1, &m_StreamSource);
        m_StreamSource = 0;
    }
    if (!m_FreeBuffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(m_FreeBuffers.size()), m_FreeBuffers.data());
    m_FreeBuffers.clear();
    m_BufferCount = 0;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    alcCloseDevice(static_cast<ALCdevice*>(m_Device));
    m_Device = m_Context = nullptr;
}

// An unknown name is cached too, as an empty clip, so its warning is logged only once. Clips are
// held by pointer, so addresses returned earlier stay valid when the list grows.
const ClipSamples* AudioEngine::Samples(const std::string& clipName) {
    for (const auto& clip : m_Clips)
        if (clip->name == clipName) return clip.get();
    m_Clips.push_back(std::make_unique<ClipSamples>(ClipSynth::Make(clipName)));
    if (m_Clips.back()->samples.empty()) Log::Warning("No sound named '" + clipName + "'");
    return m_Clips.back().get();
}

void AudioEngine::Pump(float seconds) {
    // The fraction of a sample is carried to the next call so that rounding does not make the
    // sound drift from game time: 10.6 pending samples give 10 now and leave 0.6. A negative time
    // counts as zero.
    m_PendingSamples += std::max(seconds, 0.0f) * static_cast<double>(Mixer::kSampleRate);
    const auto frames = static_cast<size_t>(m_PendingSamples);
    m_PendingSamples -= static_cast<double>(frames);
    if (frames == 0) return;
    // The device is fed only while something sounds: a quiet stream runs dry and starts again behind
    // its short silence with the next sound, and costs nothing meanwhile (the browser's audio thread
    // least of all).
    const bool streaming = m_Device && !m_Muted && m_Mixer.PlayingCount() > 0;
    const bool heard = m_Capturing || streaming;
    if (!heard) {
        // The mixer still gets the elapsed frames, with no buffer to write to.
        m_Mixer.Render(nullptr, frames);
        if (!m_Pcm.empty() && m_Device && !m_Muted) Stream();  // the last of a sound
        return;
    }
    m_Mix.resize(frames);
    m_Mixer.Render(m_Mix.data(), frames);
    if (m_Capturing)
        for (float sample : m_Mix)
            m_Captured.push_back(Mixer::ToPcm(sample));
    if (!streaming) return;
    for (float sample : m_Mix)
        m_Pcm.push_back(Mixer::ToPcm(sample));
    // A smaller amount waits for later calls. At 800 samples a call, the third reaches 2400 and
    // all of them go out as one buffer.
    if (m_Pcm.size() >= kStreamBlock) Stream();
}

void AudioEngine::Stream() {
    ALint processed = 0;
    alGetSourcei(m_StreamSource, AL_BUFFERS_PROCESSED, &processed);
    // Buffers the device has finished with return to the free list first, so the queue length read
    // below counts only what is still to be played.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_StreamSource, 1, &buffer);
        if (buffer) m_FreeBuffers.push_back(buffer);
    }
    ALint queued = 0, state = 0;
    alGetSourcei(m_StreamSource, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(m_StreamSource, AL_SOURCE_STATE, &state);
    if (static_cast<size_t>(queued) >= kMaxQueuedBuffers) {  // the device is behind: skip a block
        m_Pcm.clear();
        return;
    }
    auto queue = [&](const int16_t* pcm, size_t count) {
        ALuint buffer = 0;
        if (!m_FreeBuffers.empty()) {
            buffer = m_FreeBuffers.back();
            m_FreeBuffers.pop_back();
        } else if (m_BufferCount < kMaxQueuedBuffers + 2) {
            // The pool is capped at 7 buffers: up to 5 queued and 2 to spare. With none to be had,
            // the samples are dropped.
            alGenBuffers(1, &buffer);
            if (buffer) ++m_BufferCount;
        }
        if (!buffer) return;
        alBufferData(buffer, AL_FORMAT_MONO16, pcm, static_cast<ALsizei>(count * sizeof(int16_t)),
                     Mixer::kSampleRate);
        alSourceQueueBuffers(m_StreamSource, 1, &buffer);
    };
    // An empty queue on a source that is not playing means a first start or a stream that ran dry,
    // so silence goes in ahead of the sound as a cushion against the next late frame.
    if (state != AL_PLAYING && queued == 0) {
        const std::vector<int16_t> silence(kPrebufferSamples, 0);
        queue(silence.data(), silence.size());
    }
    queue(m_Pcm.data(), m_Pcm.size());
    // Safe to clear because alBufferData has already copied the samples.
    m_Pcm.clear();
    if (state != AL_PLAYING) alSourcePlay(m_StreamSource);
}

// Stops running voices and drops the carried fraction, so a recording starts from a clean state
// whatever played before. The samples stay after StopCapture, until the next capture begins.
void AudioEngine::StartCapture() {
    m_Captured.clear();
    m_Mixer.StopAll();
    m_PendingSamples = 0.0;
    m_Capturing = true;
}

void AudioEngine::StopCapture() {
    m_Capturing = false;
}

void AudioEngine::SetMuted(bool muted) {
    if (muted == m_Muted) return;
    m_Muted = muted;
    // Voices are stopped rather than held, so unmuting does not bring them back; the unsent
    // samples go too, or they would be heard late.
    if (muted) {
        m_Mixer.StopAll();
        m_Pcm.clear();
    }
    PauseDevice(muted);
}

void AudioEngine::PauseDevice(bool pause) {
    // The host is told even when no device is open.
    if (PlatformBackend* host = HostEvents::Active()) host->AudioPaused(pause);
    if (!m_Device) return;
    auto* device = static_cast<ALCdevice*>(m_Device);
    // Pausing is an optional OpenAL extension, so its functions are looked up at run time; without
    // it the device simply keeps running.
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    using PauseFn = void (*)(ALCdevice*);
    auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(device, pause ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(device);
}

// Returns 0 when the group is full. Only groups given a limit have their voices tracked, and
// finished ones are removed here, just before counting: with a limit of 2 and two tracked voices,
// a new one starts only if one of them has ended. A limit of 0 means no limit.
Mixer::VoiceId AudioEngine::StartVoice(const ClipSamples& clip, const std::string& group, float volume,
                                       float pitch, double startSample, bool loop) {
    auto limited = std::find_if(m_GroupVoices.begin(), m_GroupVoices.end(),
                                [&](const GroupVoices& g) { return g.group == group; });
    if (limited != m_GroupVoices.end()) {
        auto& voices = limited->voices;
        voices.erase(std::remove_if(voices.begin(), voices.end(),
                                    [&](Mixer::VoiceId v) { return !m_Mixer.IsPlaying(v); }),
                     voices.end());
        if (limited->limit > 0 && static_cast<int32_t>(voices.size()) >= limited->limit) return 0;
    }
    const Mixer::VoiceId voice =
        m_Mixer.Start(clip, volume * EffectiveVolume(group), pitch, startSample, loop);
    if (voice && limited != m_GroupVoices.end()) limited->voices.push_back(voice);
    return voice;
}

// Lowering the limit stops nothing already playing; it only holds back new voices. Voices started
// before the group's first limit are not counted.
void AudioEngine::SetGroupVoiceLimit(const std::string& group, int32_t maxVoices) {
    for (GroupVoices& g : m_GroupVoices)
        if (g.group == group) {
            g.limit = std::max(maxVoices, 0);
            return;
        }
    m_GroupVoices.push_back({group, std::max(maxVoices, 0), {}});
}

// Only stores the level, which StartVoice reads when a voice starts.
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
    // A group never set plays at full volume.
    return 1.0f;
}

float AudioEngine::EffectiveVolume(const std::string& group) const {
    const float master = GroupVolume("Master");
    // Master is not multiplied by itself: with Master at 0.5 and a group at 0.4 the group gets
    // 0.2, while Master or an empty name gets 0.5.
    return group.empty() || group == "Master" ? master : master * GroupVolume(group);
}

}  // namespace Platform
