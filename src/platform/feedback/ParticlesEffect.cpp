/*
 * Drives one bound particle system from the effect's init, play, stop and reset calls; without a
 * bound system each of them does nothing.
 */
#include "platform/feedback/ParticlesEffect.h"

#include "platform/GameObject.h"

namespace Platform {

void ParticlesEffect::CustomInitialize(GameObject&) {
    if (ParticleSystem* system = BoundParticleSystem.Get(); system && StopSystemOnInit) system->Stop(true);
}

void ParticlesEffect::CustomPlay(const glm::vec3& position, float) {
    ParticleSystem* system = BoundParticleSystem.Get();
    if (!system) return;
    GameObject* object = system->GetGameObject();
    // Moving comes before activating and emitting, so that particles start at the new place. A
    // zero or negative EmitCount falls through to Play().
    if (MoveToPosition) object->GetTransform()->SetPosition(position);
    if (ActivateOnPlay && !object->ActiveSelf()) object->SetActive(true);
    if (EmitCount > 0)
        system->Emit(EmitCount);
    else
        system->Play();
}

void ParticlesEffect::CustomStop(const glm::vec3&, float) {
    if (ParticleSystem* system = BoundParticleSystem.Get()) system->Stop();
}

void ParticlesEffect::CustomReset() {
    if (ParticleSystem* system = BoundParticleSystem.Get()) system->Stop(true);
}

}  // namespace Platform
