/*
 * Maps play, stop and reset to one configured state each and passes it to a shared Apply, which
 * acts at once on the target. No earlier state is remembered, so a reset does what StateOnReset
 * says and does not restore what was there before play.
 */
#pragma once
// Switches an object on or off when the list plays, stops or resets.

#include "platform/GameObject.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class SetActiveEffect final : public FeedbackEffectOf<SetActiveEffect> {
public:
    static constexpr const char* kTypeName = "SetActiveEffect";
    enum class States : int32_t { NoChange = 0, Active = 1, Inactive = 2, Toggle = 3 };

    Ref<GameObject> TargetGameObject;
    States StateOnPlay = States::Active;
    // With the defaults for stop and reset, the object stays as the play left it.
    States StateOnStop = States::NoChange;
    States StateOnReset = States::NoChange;

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("TargetGameObject", TargetGameObject);
        v("StateOnPlay", StateOnPlay);
        v("StateOnStop", StateOnStop);
        v("StateOnReset", StateOnReset);
    }

protected:
    void CustomPlay(const glm::vec3&, float) override { Apply(StateOnPlay); }
    void CustomStop(const glm::vec3&, float) override { Apply(StateOnStop); }
    void CustomReset() override { Apply(StateOnReset); }

private:
    void Apply(States state) {
        GameObject* target = TargetGameObject.Get();
        if (!target) return;
        switch (state) {
            case States::Active:
                target->SetActive(true);
                break;
            case States::Inactive:
                target->SetActive(false);
                break;
            case States::Toggle:
                // Flips the object's own flag as it stands now, so two toggles in a row cancel
                // out.
                target->SetActive(!target->ActiveSelf());
                break;
            default:
                break;
        }
    }
};

}  // namespace Platform
