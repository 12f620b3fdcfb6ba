/*
 * Holds a fixed table of voices and sums them into one float stream. Start claims a slot whose id
 * is 0, Render moves each voice through its clip and clears the slot when the clip runs out, and
 * ToPcm shapes the finished sum. A call with the id of an ended voice finds no slot and does
 * nothing. Clips are held by pointer, so they must outlive their voices.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"

namespace Platform {

namespace {
// A looping voice's position folded back into the clip.
double Wrap(double position, double last) {
    // The length is one more than the last index, and fmod keeps the sign: with 100 samples, 100.5
    // folds to 0.5 and -0.25 to 99.75.
    const double length = last + 1.0;
    position = std::fmod(position, length);
    return position < 0.0 ? position + length : position;
}
}  // namespace

Mixer::VoiceId Mixer::Start(const ClipSamples& clip, float gain, float pitch, double startSample, bool loop) {
    if (clip.samples.empty() || pitch == 0.0f || !std::isfinite(pitch)) return 0;
    auto free = std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.id == 0; });
    if (free == m_Voices.end()) return 0;
    free->id = m_NextId++;
    // Id 0 marks a free slot, so the counter skips it when it overflows.
    if (m_NextId == 0) m_NextId = 1;
    free->clip = &clip;
    // Keeps the first read inside the clip; the check above guarantees at least one sample.
    free->position = std::clamp(startSample, 0.0, static_cast<double>(clip.samples.size() - 1));
    // A 22050 Hz clip at pitch 1 steps 0.5 samples, at pitch -2 it steps -1.
    free->step = static_cast<double>(pitch) * clip.sampleRate / kSampleRate;
    free->gain = std::max(gain, 0.0f);
    free->loop = loop;
    return free->id;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : m_Voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void Mixer::StopAll() {
    for (Voice& v : m_Voices)
        v = Voice{};
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void Mixer::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::max(gain, 0.0f);
}

size_t Mixer::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.id != 0; }));
}

void Mixer::Render(float* out, size_t frames) {
    if (out) std::fill(out, out + frames, 0.0f);
    constexpr float kToFloat = 1.0f / 32768.0f;
    for (Voice& v : m_Voices) {
        if (v.id == 0) continue;
        const int16_t* samples = v.clip->samples.data();
        const double last = static_cast<double>(v.clip->samples.size() - 1);
        // Without output the whole block is skipped in one jump, so voices still end in a run
        // nobody hears.
        if (!out) {
            v.position += v.step * static_cast<double>(frames);
            if (v.loop)
                v.position = Wrap(v.position, last);
            else if (v.position < 0.0 || v.position > last)
                v = Voice{};
            continue;
        }
        const float gain = v.gain * kToFloat;
        double position = v.position;
        size_t i = 0;
        for (; i < frames; ++i) {
            // Tested before reading, which also covers a position the previous block left past the
            // end.
            if (position < 0.0 || position > last) {
                if (!v.loop) break;
                position = Wrap(position, last);
            }
            const auto index = static_cast<size_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(index));
            const float a = samples[index];
            // The last sample has no neighbour to blend with; zero stands in for it.
            const float b = index + 1 < v.clip->samples.size() ? samples[index + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * gain;
            position += v.step;
        }
        // Leaving the loop early means the clip ran out, so the slot is freed.
        if (i < frames)
            v = Voice{};
        else
            v.position = position;
    }
}

int16_t Mixer::ToPcm(float sample) {
    constexpr float kKnee = 0.7f;
    const float magnitude = std::fabs(sample);
    float shaped = magnitude;
    // The curve meets the straight part at 0.7 with the same slope, so there is no audible corner:
    // 1.0 becomes about 0.93, and louder sums approach 1.
    if (magnitude > kKnee) shaped = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    shaped = std::copysign(std::min(shaped, 1.0f), sample);
    return static_cast<int16_t>(std::lround(shaped * 32767.0f));
}

}  // namespace Platform
