#pragma once
// A gate counts each passing object once, and passing one gate of a group (a left/right pair, say)
// closes the others and makes them refuse that object too.
//
// A group does to a gang what its label says, once: the first member of a gang to touch the group
// applies it, and the gang's other members, passing in the same physics step or later, are refused
// (a "+1" gate adds one member, not one per member). When the gang straddles two gates of a group
// the one under the middle of the formation is applied, whichever member touched first, and the value
// applied pops up over the gang (GangValuePopup) so that the player sees which it was. Concrete gates
// say what applying them does (ApplyEffect) and how that reads (AppliedText).

#include <string>
#include <vector>

#include "track/Interactable.h"

class GangSettings;

namespace Corvane::RunnerGenerator {

class Gate : public Interactable {
public:
    std::vector<Platform::Ref<Gate>> m_RelatedGates;  // the other gates of the same group
    // Objects accepted by this gate or by one of its group; grows for the whole level.
    std::vector<Platform::Ref<Platform::GameObject>> m_InteractedObjects;
    Platform::Ref<Platform::FeedbackPlayer> TotalGroupFeedbacks;
    // Gangs this gate or one of its group has been applied to; grows for the whole level.
    std::vector<Platform::Ref<::GangSettings>> m_AppliedGangs;

    Gate() = default;
    void OnInteraction(Platform::Collider& other) override;
    // The base filter, and neither the object nor (for a gang member) its gang has been accepted by
    // this gate or its group yet.
    bool IsValidInteraction(Platform::Collider& other) override;

    bool HasInteracted(const Platform::GameObject& object) const;
    bool HasApplied(const ::GangSettings& gang) const;

    // What the gate does to the gang of the member `other` (the base: nothing).
    virtual void ApplyEffect(Platform::Collider& other);
    // How the applied effect reads over the gang ("+300", "x2", "-1"); empty shows nothing.
    virtual std::string AppliedText() { return {}; }
    // Whether the effect helps the gang (the pop-up's colour).
    virtual bool IsGain() const { return true; }

    // The gate of this group (itself or a related gate) whose middle is nearest the middle of the
    // gang's formation, measured across each gate.
    Gate& GateUnder(const ::GangSettings& gang);

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("m_RelatedGates", m_RelatedGates);
        v("TotalGroupFeedbacks", TotalGroupFeedbacks);
    }
};

}  // namespace Corvane::RunnerGenerator
