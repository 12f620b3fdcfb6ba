#pragma once
// A gate counts each passing object once, and passing one gate of a group (a left/right pair, say)
// closes the others and makes them refuse that object too. Concrete gates run this first and then
// apply their own effect to the gang.

#include <vector>

#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class Gate : public Interactable {
public:
    std::vector<Platform::Ref<Gate>> m_RelatedGates;  // the other gates of the same group
    // Objects accepted by this gate or by one of its group; grows for the whole level.
    std::vector<Platform::Ref<Platform::GameObject>> m_InteractedObjects;
    Platform::Ref<Platform::FeedbackPlayer> TotalGroupFeedbacks;

    Gate() = default;
    // A copy starts with nobody accepted yet.
    Gate(const Gate& other)
        : Interactable(other),
          m_RelatedGates(other.m_RelatedGates),
          TotalGroupFeedbacks(other.TotalGroupFeedbacks) {}

    void OnInteraction(Platform::Collider& other) override;
    // The base filter, and the object has not been accepted by this gate or its group yet.
    bool IsValidInteraction(Platform::Collider& other) override;

    bool HasInteracted(const Platform::GameObject& object) const;

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("m_RelatedGates", m_RelatedGates);
        v("TotalGroupFeedbacks", TotalGroupFeedbacks);
    }
};

}  // namespace Corvane::RunnerGenerator
