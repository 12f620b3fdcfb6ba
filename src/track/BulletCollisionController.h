#pragma once
// Turns bullet hits into obstacle damage. Bullets are particle systems fired by the members; every
// particle that hits the obstacle's solid collider deals the gang's total power and is then made to
// vanish right after its hit.

#include <vector>

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/particles/ParticleSystem.h"

class GangSettings;
class ObstacleController;

class BulletCollisionController final : public Platform::ObjectBehaviour {
public:
    // Remaining lifetime given to a bullet's first live particle after a hit.
    static constexpr float kSpentBulletLifetime = 0.01f;
    // How many live particles a hit reads back from the bullet's system.
    static constexpr int32_t kParticlesRead = 3;

    BulletCollisionController() = default;
    // The ObstacleController on this object (cached), or null.
    ::ObstacleController* ObstacleController();

    template <class V>
    void Fields(V&) {}

protected:
    void OnParticleCollision(Platform::GameObject& other) override;

private:
    // The first active gang of the loaded scenes, kept while it lives.
    ::GangSettings* Gang();

    Platform::Ref<::ObstacleController> obstacleController;
    Platform::Ref<::GangSettings> gang;
    // Reused between hits: a busy endgame reports hits at every physics step.
    std::vector<Platform::ParticleCollisionEvent> m_Events;
    std::vector<Platform::Particle> m_Particles;
};
