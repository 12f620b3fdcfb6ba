#include "runner/ColorGate.h"

#include "core/Utilities.h"
#include "runner/Effectors.h"

namespace Corvane::RunnerGenerator {

void ColorGate::OnInteraction(Platform::Collider& other) {
    Gate::OnInteraction(other);
    // The layer and tag filter is meant to let only runners in; anything else passes uncoloured.
    Runner* runner = FindRunner(other);
    if (!runner) return;
    for (const Platform::Ref<Platform::Renderer>& listed : runner->m_Renderers)
        if (Platform::Renderer* renderer = listed.Get())
            Core::Utilities::Utilities::ChangeMaterial(*renderer, m_RunnerColor.Get(), 0);
}

void ColorGate::OnValidate() {
    Platform::Renderer* renderer = m_Renderer.Get();
    if (!renderer) return;
    if (renderer->materials.empty()) renderer->materials.resize(1);
    renderer->materials[0] = m_GateColor;
}

}  // namespace Corvane::RunnerGenerator
