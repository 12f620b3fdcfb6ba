#pragma once
// Particle systems: emit particles from the object's position along its forward axis, move them at
// every physics step, and let them hit the solid colliders on the layers of `collisionMask`.
//
// Emission: `Play()` (and enabling, with `playOnAwake`) starts a cycle of `duration` seconds; the
// bursts whose time is 0 are emitted at once, so the particles exist when Play returns; the others
// come when the cycle reaches their time; `rateOverTime` emits continuously. A looping system starts
// a new cycle (bursts again) when one ends. Simulation runs in the physics step, in world space.
//
// Collisions: a particle is a small sphere of `collisionRadius` swept along its motion of the step;
// the nearest solid collider it meets stops that motion at the contact, bounces the particle
// (`bounce`, `dampen`) and costs it `lifetimeLoss` of its start lifetime. Each hit is a collision
// event; after the system's step, every object that was hit receives OnParticleCollision(system's
// object) once, in the order it was first hit, and GetCollisionEvents gives that step's events for it.
// A particle that starts a step inside a collider passes out of it without a hit. Triggers are never
// hit.
//
// Finishing: once a system no longer emits (its cycle ended without looping, or Stop) and has no live
// particles, it stops and carries out `stopAction` (Destroy removes its object).

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

class PhysicsSystem;
class World;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;  // a particle whose remaining lifetime is 0 or less dies
    float startLifetime = 0.0f;
    float startSize = 0.0f;
};

struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};  // on the surface of the collider that was hit
    glm::vec3 normal{0.0f};        // that surface's normal
    glm::vec3 velocity{0.0f};      // the particle's velocity when it hit
    Ref<Component> colliderComponent;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int32_t count = 1;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem final : public ObjectBehaviour {
public:
    // Main
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};  // how its particles are drawn
    float gravityModifier = 0.0f;              // times the world's gravity (0, -9.81, 0)
    int32_t maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Emission
    float rateOverTime = 0.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: a cone around the object's forward axis, emitted from its position.
    float coneAngle = 0.0f;  // degrees from the axis; 0 emits straight forward
    // Collision
    bool collisionEnabled = false;
    int32_t collisionMask = -1;  // layers
    float collisionRadius = 0.05f;
    float bounce = 1.0f;        // share of the speed into the surface that is reflected
    float dampen = 0.0f;        // share of the speed lost at each hit
    float lifetimeLoss = 0.0f;  // share of the start lifetime lost at each hit

    ParticleSystem() = default;

    void Play();
    // Stops emitting; live particles go on until they die (or all at once with clear = true).
    void Stop(bool clear = false);
    void Clear();
    // Emits count particles now.
    void Emit(int32_t count);
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    // Emitting or with live particles. (Not IsAlive: that name tells whether the component exists.)
    bool IsRunning() const { return m_Emitting || !m_Particles.empty(); }
    int32_t ParticleCount() const { return static_cast<int32_t>(m_Particles.size()); }
    float Time() const { return m_Time; }

    // Copies up to maxCount live particles (all when negative) from offset into out; returns how many.
    int32_t GetParticles(std::vector<Particle>& out, int32_t maxCount = -1, int32_t offset = 0) const;
    // Writes count particles over the live ones from offset on, adding any beyond the end (up to
    // maxParticles); the other live particles stay as they are.
    void SetParticles(const std::vector<Particle>& particles, int32_t count = -1, int32_t offset = 0);

    // This step's collision events with the given object; returns how many.
    int32_t GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
    int32_t CollisionEventCount() const { return static_cast<int32_t>(m_Events.size()); }

    // Called by the physics step.
    void Simulate(World& world, PhysicsSystem& physics, float step);

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("maxParticles", maxParticles);
        v("stopAction", stopAction);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("coneAngle", coneAngle);
        v("collisionEnabled", collisionEnabled);
        v("collisionMask", collisionMask);
        v("collisionRadius", collisionRadius);
        v("bounce", bounce);
        v("dampen", dampen);
        v("lifetimeLoss", lifetimeLoss);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    void EmitOne();
    void EmitBurstsUpTo(float fromTime, float toTime, bool includeStart);
    void Collide(World& world, PhysicsSystem& physics, Particle& particle, const glm::vec3& from, float step);
    void Finish();

    std::vector<Particle> m_Particles;
    struct HitEvent {
        Ref<GameObject> object;
        ParticleCollisionEvent event;
    };
    std::vector<HitEvent> m_Events;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0.0f;  // into the current cycle
    float m_RateCarry = 0.0f;
    // Where the physics system lists this one while it is enabled (-1: not listed), so that the
    // thousands of bullets that come and go each second join and leave without a search.
    int32_t m_PhysicsSlot = -1;
};

}  // namespace Platform
