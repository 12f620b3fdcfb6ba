#pragma once
// Animator: the state side of an animation controller. Each layer plays one named state at a time;
// its normalised time advances by Speed × frame time / the state's length (looping states wrap to
// the fractional part, others hold at 1). Float parameters are stored for whatever samples the pose.
// StateChanged is raised with the layer and the new state's name whenever a layer changes state.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

namespace Platform {

struct AnimatorState {
    std::string Name;
    float Length = 1.0f;  // seconds at speed 1
    bool Loop = true;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Length", Length);
        v("Loop", Loop);
    }
};

struct AnimatorLayer {
    std::string Name = "Base Layer";
    std::vector<AnimatorState> States;
    std::string DefaultState;  // empty: the first state

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("States", States);
        v("DefaultState", DefaultState);
    }
};

class Animator final : public ObjectBehaviour {
public:
    std::vector<AnimatorLayer> Layers;
    float Speed = 1.0f;

    Signal<int32_t, const std::string&> StateChanged;

    // Plays a state on a layer from a normalised time (0 = start, 1 = end). An unknown layer or state
    // is logged and changes nothing.
    void Play(std::string_view state, int32_t layer = 0, float normalizedTime = 0.0f);
    // Name and normalised time of a layer's current state (empty name when it has none).
    const std::string& CurrentStateName(int32_t layer = 0) const;
    float CurrentNormalizedTime(int32_t layer = 0) const;
    bool HasState(std::string_view state, int32_t layer = 0) const;

    void SetFloat(const std::string& name, float value) { m_Floats[name] = value; }
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const;

    // Advances the layers by a time step (the animator does this every frame).
    void Advance(float deltaSeconds);

    template <class V>
    void Fields(V& v) {
        v("Layers", Layers);
        v("Speed", Speed);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Playing {
        std::string name;
        float normalizedTime = 0.0f;
    };
    const AnimatorState* FindState(std::string_view name, int32_t layer) const;
    void EnterState(int32_t layer, const AnimatorState& state, float normalizedTime);

    std::vector<Playing> m_Playing;
    std::unordered_map<std::string, float> m_Floats;
};

}  // namespace Platform
