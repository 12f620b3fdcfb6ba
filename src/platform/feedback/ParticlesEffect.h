#pragma once
// Plays a particle system when the list plays (optionally moved to the play's position first, or
// emitting a fixed number of particles instead); stops it when the list stops, clears it on reset.

#include <cstdint>

#include "platform/feedback/FeedbackEffect.h"
#include "platform/particles/ParticleSystem.h"

namespace Platform {

class ParticlesEffect final : public FeedbackEffectOf<ParticlesEffect> {
public:
    static constexpr const char* kTypeName = "ParticlesEffect";

    Ref<ParticleSystem> BoundParticleSystem;
    // Places the system's object at the position handed to the play.
    bool MoveToPosition = false;
    // Activates the system's object first, for systems kept switched off between plays.
    bool ActivateOnPlay = true;
    // More than 0: emits that many particles at once instead of starting the system.
    int32_t EmitCount = 0;
    // Stops a system that plays on its own from the start, so that only plays of the list show it.
    bool StopSystemOnInit = true;

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("BoundParticleSystem", BoundParticleSystem);
        v("MoveToPosition", MoveToPosition);
        v("ActivateOnPlay", ActivateOnPlay);
        v("EmitCount", EmitCount);
        v("StopSystemOnInit", StopSystemOnInit);
    }

protected:
    void CustomInitialize(GameObject& owner) override;
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3& position, float intensity) override;
    void CustomReset() override;
};

}  // namespace Platform
