/*
 * Keeps one current state per layer, held by name together with a normalised time. OnEnable and
 * Play both resolve a name through FindState and pass the result to EnterState, which switches the
 * layer; OnUpdate then moves the times on through Advance. The play records run parallel to Layers
 * by index and are resized only on enabling or entering a state, so the readers check their index
 * against the records, not against Layers.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Platform {

namespace {
// Returned by reference for a layer without a record, so it has to outlive the call.
const std::string kNoState;
}

const AnimatorState* Animator::FindState(std::string_view name, int32_t layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= Layers.size()) return nullptr;
    for (const AnimatorState& state : Layers[static_cast<size_t>(layer)].States)
        if (state.Name == name) return &state;
    return nullptr;
}

bool Animator::HasState(std::string_view state, int32_t layer) const {
    return FindState(state, layer) != nullptr;
}

void Animator::EnterState(int32_t layer, const AnimatorState& state, float normalizedTime) {
    m_Playing.resize(Layers.size());
    Playing& playing = m_Playing[static_cast<size_t>(layer)];
    // Compared before the name is overwritten: playing the current state again restarts its time
    // but raises no signal.
    const bool changed = playing.name != state.Name;
    playing.name = state.Name;
    playing.normalizedTime = normalizedTime;
    // Raised last, so a listener that queries the animator already sees the new name and time.
    if (changed) StateChanged.Invoke(layer, state.Name);
}

void Animator::OnEnable() {
    // Layers start in their default state; one already playing (Play before enabling) is kept.
    m_Playing.resize(Layers.size());
    for (size_t i = 0; i < Layers.size(); ++i) {
        if (!m_Playing[i].name.empty() || Layers[i].States.empty()) continue;
        const AnimatorLayer& layer = Layers[i];
        // A DefaultState that matches nothing leaves the layer without a state; it does not fall
        // back to the first one.
        const AnimatorState* state = layer.DefaultState.empty()
                                         ? &layer.States.front()
                                         : FindState(layer.DefaultState, static_cast<int32_t>(i));
        if (state) EnterState(static_cast<int32_t>(i), *state, 0.0f);
    }
}

void Animator::Play(std::string_view state, int32_t layer, float normalizedTime) {
    const AnimatorState* found = FindState(state, layer);
    if (!found) {
        Log::Warning("Animator on '" + GetGameObject()->Name() + "': no state '" + std::string(state) +
                     "' on layer " + std::to_string(layer));
        return;
    }
    EnterState(layer, *found, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

const std::string& Animator::CurrentStateName(int32_t layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_Playing.size()) return kNoState;
    return m_Playing[static_cast<size_t>(layer)].name;
}

float Animator::CurrentNormalizedTime(int32_t layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_Playing.size()) return 0.0f;
    return m_Playing[static_cast<size_t>(layer)].normalizedTime;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.0f : it->second;
}

void Animator::Advance(float deltaSeconds) {
    for (size_t i = 0; i < m_Playing.size() && i < Layers.size(); ++i) {
        Playing& playing = m_Playing[i];
        // Looked up by name each time: the layer list may have been edited since.
        const AnimatorState* state =
            playing.name.empty() ? nullptr : FindState(playing.name, static_cast<int32_t>(i));
        if (!state) continue;
        // The floor keeps a zero or negative length from dividing by zero or running time
        // backwards.
        const float length = state->Length > 1e-6f ? state->Length : 1e-6f;
        // With Speed 1, a step of 0.5 s and Length 2, a time of 0.9 becomes 1.15: a looping state
        // wraps to 0.15, another holds at 1.
        float t = playing.normalizedTime + Speed * deltaSeconds / length;
        if (state->Loop)
            t -= std::floor(t);
        else
            t = std::min(std::max(t, 0.0f), 1.0f);
        playing.normalizedTime = t;
    }
}

void Animator::OnUpdate() {
    Advance(Time::DeltaTime());
}

}  // namespace Platform
