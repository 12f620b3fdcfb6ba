/*
 * Answers a particle collision by charging each reported hit at the gang's current total power to
 * the ObstacleController on the same object, then cutting a particle's life short. The obstacle
 * and the gang are cached between calls, and the event and particle buffers are reused.
 */
#include "track/BulletCollisionController.h"

#include "gang/GangSettings.h"
#include "platform/GameObject.h"
#include "track/ObstacleController.h"

::ObstacleController* BulletCollisionController::ObstacleController() {
    if (!obstacleController) obstacleController = GetComponent<::ObstacleController>();
    return obstacleController.Get();
}

::GangSettings* BulletCollisionController::Gang() {
    ::GangSettings* current = gang.Get();
    // A cached gang that is gone or switched off in the hierarchy is looked up again, so hits
    // follow a change of gang.
    if (!current || !current->GetGameObject()->ActiveInHierarchy()) {
        current = GangSettings::FindActive();
        gang = current;
    }
    return current;
}

void BulletCollisionController::OnParticleCollision(Platform::GameObject& other) {
    ::ObstacleController* obstacle = ObstacleController();
    if (!obstacle) return;
    Platform::ParticleSystem* bullet = other.GetComponent<Platform::ParticleSystem>();
    if (!bullet) return;
    const int32_t hits = bullet->GetCollisionEvents(*GetGameObject(), m_Events);
    for (int32_t i = 0; i < hits; ++i) {
        // Read at every hit: a gate passed meanwhile changes the damage of the very next one.
        ::GangSettings* shooter = Gang();
        // Without an active gang the hit still reaches the obstacle, with zero damage, and the
        // particle is still spent.
        obstacle->DealDamage(shooter ? shooter->GetTotalPower() : 0);
        const int32_t read = bullet->GetParticles(m_Particles, kParticlesRead);
        // With nothing read back, the first element may be missing or left over from an earlier
        // hit, so it must not be written.
        if (read > 0) {
            m_Particles[0].remainingLifetime = kSpentBulletLifetime;
            bullet->SetParticles(m_Particles, read);
        }
    }
}
