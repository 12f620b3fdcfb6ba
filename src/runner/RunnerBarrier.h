#pragma once
// A wall across the bonus run. A runner that touches it falls (Die); a runner over it, in a jump or a
// flight, never touches it. A colour wall (m_PassMaterial set) lets a runner through whose first
// listed renderer shows that material: the wall opens (its base interaction closes it) instead.

#include "platform/Material.h"
#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class RunnerBarrier : public Interactable {
public:
    Platform::Ref<Platform::Material> m_PassMaterial;       // none: nobody passes
    Platform::Ref<Platform::FeedbackPlayer> m_HitFeedback;  // played when it stops a runner

    RunnerBarrier() = default;

    void OnInteraction(Platform::Collider& other) override;
    // Whether the runner's colour lets it through.
    bool Lets(const class Runner& runner) const;

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("m_PassMaterial", m_PassMaterial);
        v("m_HitFeedback", m_HitFeedback);
    }
};

}  // namespace Corvane::RunnerGenerator
