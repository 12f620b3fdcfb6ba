#pragma once
// A gate that recolours the runner passing it: after the gate's own interaction (once per object and
// group) every renderer the runner lists gets m_RunnerColor in its first material slot; the other
// slots keep theirs. The gate shows m_GateColor on its own visual.

#include "platform/Material.h"
#include "platform/Renderer.h"
#include "track/Gate.h"

namespace Corvane::RunnerGenerator {

class ColorGate : public Gate {
public:
    Platform::Ref<Platform::Renderer> m_Renderer;  // the gate's own visual
    Platform::Ref<Platform::Material> m_GateColor;
    Platform::Ref<Platform::Material> m_RunnerColor;

    ColorGate() = default;

    void OnInteraction(Platform::Collider& other) override;
    // Authoring step: the gate's visual shows m_GateColor in its first slot.
    virtual void OnValidate();

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
        v("m_Renderer", m_Renderer);
        v("m_GateColor", m_GateColor);
        v("m_RunnerColor", m_RunnerColor);
    }
};

}  // namespace Corvane::RunnerGenerator
