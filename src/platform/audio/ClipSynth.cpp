/*
 * Builds each named sound as a sum of tones and noise bursts. Make sizes a silent float buffer in
 * seconds, the layers add themselves into it over their own time spans, and Finish turns the sum
 * into 16-bit samples. Make keeps no state between calls and the noise seed is fixed, so a name
 * gives the same samples each time.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"

namespace Platform::ClipSynth {

namespace {

// Half the mixer's output rate: at pitch 1 a voice moves half a clip sample per output sample.
constexpr int32_t kRate = 22050;
constexpr float kTau = 6.28318530718f;

struct Voice {
    std::vector<float> samples;
    explicit Voice(float seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}
    // A tone gliding from f0 to f1 Hz between t0 and t1 seconds, with a quick attack and an exponential
    // decay.
    void Tone(float t0, float t1, float f0, float f1, float gain, float decay, bool square = false) {
        float phase = 0.0f;
        // The end is cut to the buffer, so a layer may outlast the clip without writing past it.
        const auto begin = static_cast<size_t>(t0 * kRate),
                   end = std::min(samples.size(), static_cast<size_t>(t1 * kRate));
        for (size_t i = begin; i < end; ++i) {
            const float t = static_cast<float>(i - begin) / kRate;
            const float span = std::max(t1 - t0, 1e-3f);
            // The frequency moves in a straight line: 900 to 300 Hz over 0.08 s stands at 600 Hz
            // after 0.04 s.
            const float f = f0 + (f1 - f0) * (t / span);
            // Phase is summed step by step because the frequency changes; working it out afresh
            // from f and t would bend the glide.
            phase += kTau * f / kRate;
            // A square wave is louder than a sine of the same peak, so it is scaled to 0.6.
            const float wave = square ? (std::sin(phase) >= 0.0f ? 1.0f : -1.0f) * 0.6f : std::sin(phase);
            // The level rises over 4 ms (about 88 samples), since a sudden start would click. With
            // decay 30 it has fallen to about 0.09 after 0.08 s.
            const float envelope = std::min(t / 0.004f, 1.0f) * std::exp(-t * decay);
            samples[i] += wave * envelope * gain;
        }
    }
    // Has no attack ramp, unlike Tone: the burst opens at full level.
    void Noise(float t0, float t1, float gain, float decay) {
        uint32_t state = 0x9E3779B9u;  // fixed seed: every run makes the same sound
        const auto begin = static_cast<size_t>(t0 * kRate),
                   end = std::min(samples.size(), static_cast<size_t>(t1 * kRate));
        for (size_t i = begin; i < end; ++i) {
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly; dividing by 2^24 gives 0 to just under 1,
            // then -1 to just under 1.
            const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            const float t = static_cast<float>(i - begin) / kRate;
            samples[i] += white * std::exp(-t * decay) * gain;
        }
    }
    ClipSamples Finish(std::string_view name) const {
        ClipSamples clip;
        clip.name = std::string(name);
        clip.sampleRate = kRate;
        clip.samples.reserve(samples.size());
        // Layers may add up to more than 1, so the sum is clamped before the cast: 1.3 becomes
        // 32000, within the 16-bit range.
        for (float s : samples)
            clip.samples.push_back(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
        return clip;
    }
};

}  // namespace

// This list is kept by hand beside the branches of Make: a new sound needs an entry in both.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"shot",        "coin",  "gate",  "gate_bad",  "member_join",
                                                "member_lost", "hit",   "break", "coin_land", "click",
                                                "upgrade",     "claim", "fail",  "win"};
    return names;
}

ClipSamples Make(std::string_view name) {
    if (name == "shot") {
        Voice v(0.12f);
        v.Noise(0.0f, 0.12f, 0.5f, 40.0f);
        v.Tone(0.0f, 0.08f, 900.0f, 300.0f, 0.4f, 30.0f, true);
        return v.Finish(name);
    }
    if (name == "coin") {
        Voice v(0.25f);
        v.Tone(0.0f, 0.07f, 988.0f, 988.0f, 0.5f, 10.0f, true);
        // Starts as the first note's span ends, so the two notes follow each other without mixing.
        v.Tone(0.07f, 0.25f, 1319.0f, 1319.0f, 0.5f, 12.0f, true);
        return v.Finish(name);
    }
    if (name == "gate") {
        Voice v(0.35f);
        v.Tone(0.0f, 0.35f, 440.0f, 880.0f, 0.6f, 6.0f);
        // Both tones double in pitch over the same time, so they stay a fifth apart (660 / 440 =
        // 1.5) all the way up.
        v.Tone(0.0f, 0.35f, 660.0f, 1320.0f, 0.3f, 6.0f);
        return v.Finish(name);
    }
    if (name == "gate_bad") {
        // A falling minor second: plainly the wrong gate, without being harsh.
        Voice v(0.4f);
        v.Tone(0.0f, 0.2f, 330.0f, 311.0f, 0.55f, 5.0f, true);
        // Begins 0.02 s before the first tone ends, which hides the seam between them.
        v.Tone(0.18f, 0.4f, 262.0f, 220.0f, 0.55f, 6.0f, true);
        return v.Finish(name);
    }
    if (name == "member_join") {
        Voice v(0.18f);
        v.Tone(0.0f, 0.09f, 660.0f, 880.0f, 0.45f, 14.0f);
        v.Tone(0.07f, 0.18f, 990.0f, 1180.0f, 0.4f, 16.0f);
        return v.Finish(name);
    }
    if (name == "member_lost") {
        Voice v(0.25f);
        v.Tone(0.0f, 0.25f, 520.0f, 180.0f, 0.5f, 9.0f, true);
        v.Noise(0.0f, 0.08f, 0.2f, 50.0f);
        return v.Finish(name);
    }
    if (name == "hit") {
        // Thud of a bullet on an obstacle: short and low, it plays often.
        Voice v(0.07f);
        v.Tone(0.0f, 0.07f, 220.0f, 140.0f, 0.45f, 45.0f);
        v.Noise(0.0f, 0.03f, 0.15f, 120.0f);
        return v.Finish(name);
    }
    if (name == "break") {
        // A crunch that falls away quickly: it comes in bursts at the end of a level.
        Voice v(0.35f);
        v.Noise(0.0f, 0.35f, 0.45f, 16.0f);
        v.Tone(0.0f, 0.3f, 160.0f, 60.0f, 0.55f, 9.0f);
        return v.Finish(name);
    }
    if (name == "coin_land") {
        Voice v(0.1f);
        v.Tone(0.0f, 0.1f, 1760.0f, 1760.0f, 0.35f, 30.0f);
        // The upper tone is quieter and decays faster (40 against 30), so the ring starts bright
        // and ends on the lower one.
        v.Tone(0.0f, 0.1f, 2640.0f, 2640.0f, 0.15f, 40.0f);
        return v.Finish(name);
    }
    if (name == "click") {
        Voice v(0.06f);
        v.Tone(0.0f, 0.06f, 1200.0f, 900.0f, 0.45f, 60.0f);
        return v.Finish(name);
    }
    if (name == "upgrade") {
        Voice v(0.5f);
        const float notes[] = {523.0f, 784.0f, 1047.0f};
        // Notes start 0.1 s apart and last 0.3 s, so they pile into a chord; the third ends at 0.5
        // s, the clip's length. Changing the spacing means changing the length too.
        for (int i = 0; i < 3; ++i)
            v.Tone(0.1f * i, 0.1f * i + 0.3f, notes[i], notes[i] * 1.01f, 0.4f, 9.0f);
        v.Noise(0.0f, 0.15f, 0.08f, 30.0f);
        return v.Finish(name);
    }
    if (name == "claim") {
        Voice v(0.7f);
        // Up to four notes overlap, each peaking at 0.3 * 0.6 = 0.18, so the sum stays under 0.72
        // and is not clamped. The last ends at 0.6 s.
        for (int i = 0; i < 6; ++i)
            v.Tone(0.07f * i, 0.07f * i + 0.25f, 1047.0f + 160.0f * i, 1047.0f + 160.0f * i, 0.3f, 12.0f,
                   true);
        return v.Finish(name);
    }
    if (name == "fail") {
        Voice v(0.8f);
        v.Tone(0.0f, 0.25f, 392.0f, 370.0f, 0.5f, 3.0f, true);
        v.Tone(0.25f, 0.5f, 349.0f, 330.0f, 0.5f, 3.0f, true);
        v.Tone(0.5f, 0.8f, 294.0f, 220.0f, 0.5f, 3.0f, true);
        return v.Finish(name);
    }
    if (name == "win") {
        Voice v(0.9f);
        const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
        // The first three notes run 0.15 s each; the last starts at 0.45 s and, with a slower
        // decay, rings to the clip's end at 0.9 s.
        for (int i = 0; i < 4; ++i)
            v.Tone(0.15f * i, 0.15f * i + (i == 3 ? 0.45f : 0.15f), notes[i], notes[i], 0.45f,
                   i == 3 ? 3.0f : 8.0f, true);
        return v.Finish(name);
    }
    // The clip keeps the asked name but has no samples, and Mixer::Start answers such a clip with
    // voice 0.
    ClipSamples empty;
    empty.name = std::string(name);
    return empty;
}

}  // namespace Platform::ClipSynth
