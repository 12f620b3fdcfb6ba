/*
 * Emits, moves and collides particles in the steps that Simulate is given; enabling the component
 * adds it to the world's PhysicsSystem and disabling removes it. Each step ages and moves the live
 * particles first and emits afterwards, so a newborn first moves in the next step. Hits are
 * gathered in m_Events during the move and reported to the objects after emission; they stay
 * readable until the next step clears them. When a playing system is no longer running, Finish
 * applies the stop action.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace Platform {

namespace {
const glm::vec3 kGravity(0.0f, -9.81f, 0.0f);
constexpr float kPi = 3.14159265358979f;
}  // namespace

void ParticleSystem::OnEnable() {
    World* world = GetGameObject()->GetWorld();
    if (PhysicsSystem* physics = world ? world->GetSystem<PhysicsSystem>() : nullptr)
        physics->AddParticleSystem(*this);
    else
        Log::Warning("ParticleSystem on '" + Name() + "': the world has no physics system; it will not run");
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    World* world = GetGameObject()->GetWorld();
    if (PhysicsSystem* physics = world ? world->GetSystem<PhysicsSystem>() : nullptr)
        physics->RemoveParticleSystem(*this);
    // Clears m_Playing along with the particles, so being disabled does not lead to the stop
    // action.
    Stop(true);
}

void ParticleSystem::Play() {
    // A stopped system whose last particles are still alive passes this test and restarts its
    // clock, keeping those particles.
    if (m_Playing && m_Emitting) return;
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
    // Bursts at time 0 must fire here, because the interval of the first step leaves out its
    // start.
    EmitBurstsUpTo(0.0f, 0.0f, true);
}

void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
    // While particles remain, m_Playing stays set so that Simulate can still call Finish after the
    // last one dies.
    if (m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not postponed: a burst of 50 with room for 30 emits
    // 30.
    if (static_cast<int32_t>(m_Particles.size()) >= maxParticles) return;
    const Transform& t = *GetTransform();
    glm::vec3 dir = t.Forward();
    if (coneAngle > 0.0f) {
        // Uniform over the spherical cap of the cone.
        const float cosMax = std::cos(glm::radians(std::min(coneAngle, 180.0f)));
        // Equal ranges of the cosine cover equal areas of the cap, so the cosine is drawn evenly,
        // not the angle. For a coneAngle of 60, cosMax is 0.5 and a random value of 0.5 gives
        // 0.75, about 41 degrees off the axis.
        const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
        // Rounding could push the difference slightly below zero, and the root would then be
        // not-a-number.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::Value() * 2.0f * kPi;
        dir = dir * cosTheta + (t.Right() * std::cos(phi) + t.Up() * std::sin(phi)) * sinTheta;
    }
    Particle p;
    p.position = t.Position();
    p.velocity = glm::normalize(dir) * startSpeed;
    p.remainingLifetime = startLifetime;
    p.startLifetime = startLifetime;
    p.startSize = startSize;
    m_Particles.push_back(p);
}

void ParticleSystem::EmitBurstsUpTo(float fromTime, float toTime, bool includeStart) {
    for (const ParticleBurst& burst : bursts) {
        // Without includeStart the start is left out and the end kept, so a burst on the border of
        // two steps fires once: at 0.5 it belongs to the step ending there.
        const bool due = includeStart ? burst.time >= fromTime && burst.time <= toTime
                                      : burst.time > fromTime && burst.time <= toTime;
        if (due) Emit(burst.count);
    }
}

int32_t ParticleSystem::GetParticles(std::vector<Particle>& out, int32_t maxCount, int32_t offset) const {
    const int32_t live = static_cast<int32_t>(m_Particles.size());
    offset = std::clamp(offset, 0, live);
    int32_t count = live - offset;
    // A negative maxCount means no limit. With 10 live particles, offset 8 and maxCount 5, two are
    // copied.
    if (maxCount >= 0) count = std::min(count, maxCount);
    out.assign(m_Particles.begin() + offset, m_Particles.begin() + offset + count);
    return count;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int32_t count, int32_t offset) {
    const int32_t given = static_cast<int32_t>(particles.size());
    count = count < 0 ? given : std::min(count, given);
    offset = std::clamp(offset, 0, static_cast<int32_t>(m_Particles.size()));
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(offset + i);
        // Overwrites from offset on, then appends while there is room; live particles beyond the
        // written range are kept.
        if (at < m_Particles.size())
            m_Particles[at] = particles[static_cast<size_t>(i)];
        else if (static_cast<int32_t>(m_Particles.size()) < maxParticles)
            m_Particles.push_back(particles[static_cast<size_t>(i)]);
    }
    if (!m_Particles.empty()) m_Playing = true;
}

int32_t ParticleSystem::GetCollisionEvents(const GameObject& other,
                                           std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    // Gives one entry per hit, so an object struck by three particles in the step yields three.
    for (const HitEvent& e : m_Events)
        if (e.object == &other) out.push_back(e.event);
    return static_cast<int32_t>(out.size());
}

void ParticleSystem::Collide(World&, PhysicsSystem& physics, Particle& particle, const glm::vec3& from,
                             float) {
    const glm::vec3 d = particle.position - from;
    const float len = std::sqrt(glm::dot(d, d));
    // Too short a path has no usable direction, and dividing by its length would blow up.
    if (len < 1e-7f) return;
    const glm::vec3 dir = d / len;
    const float r = std::max(collisionRadius, 0.0f);
    // Covers the whole path of the step, widened by the radius, so that fast particles do not skip
    // thin colliders.
    Geometry::Aabb box{glm::min(from, particle.position) - glm::vec3(r),
                       glm::max(from, particle.position) + glm::vec3(r)};
    // Starts at the path length and shrinks with each nearer hit, so the nearest collider wins
    // whatever order the query reports them in.
    float best = len;
    Geometry::CastHit bestHit;
    Collider* hitCollider = nullptr;
    physics.QuerySolids(box, collisionMask, [&](Collider& collider, const ColliderProxy& proxy) {
        Geometry::CastHit hit;
        if (Geometry::SphereCast(proxy.shape, from, r, dir, best, hit) && hit.distance < best) {
            best = hit.distance;
            bestHit = hit;
            hitCollider = &collider;
        }
    });
    if (!hitCollider) return;
    // The particle stops at the contact; the rest of this step's travel is given up.
    particle.position = from + dir * best;
    ParticleCollisionEvent event;
    event.intersection = bestHit.point;
    event.normal = bestHit.normal;
    // Taken before the bounce, so listeners see the impact velocity.
    event.velocity = particle.velocity;
    event.colliderComponent = Ref<Component>(hitCollider);
    glm::vec3 v = particle.velocity;
    const float into = glm::dot(v, bestHit.normal);
    // A negative value means moving into the surface. With bounce 0.5 and into -4, the velocity
    // gains 6 along the normal and leaves at 2, before dampen; a particle already moving away is
    // not turned back.
    if (into < 0.0f) v -= (1.0f + bounce) * into * bestHit.normal;
    particle.velocity = v * (1.0f - dampen);
    // The loss is a share of the starting lifetime: 0.25 of 4 seconds costs 1 second. A particle
    // used up this way is removed in the same step, though its hit is still reported.
    particle.remainingLifetime -= particle.startLifetime * lifetimeLoss;
    m_Events.push_back({Ref<GameObject>(hitCollider->GetGameObject()), event});
}

void ParticleSystem::Simulate(World& world, PhysicsSystem& physics, float step) {
    m_Events.clear();
    const glm::vec3 gravity = kGravity * gravityModifier;
    for (Particle& p : m_Particles) {
        // Ageing comes first, so a particle that expires in this step neither moves nor collides.
        p.remainingLifetime -= step;
        if (p.remainingLifetime <= 0.0f) continue;
        const glm::vec3 from = p.position;
        p.velocity += gravity * step;
        p.position += p.velocity * step;
        if (collisionEnabled) Collide(world, physics, p, from, step);
    }
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                                     [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                      m_Particles.end());

    if (m_Emitting) {
        const float from = m_Time;
        m_Time += step;
        // The fraction is carried over so that low rates still emit: a rate of 30 with a step of
        // 0.05 gives 1.5, so one particle now and 0.5 kept.
        m_RateCarry += std::max(rateOverTime, 0.0f) * step;
        const int32_t n = static_cast<int32_t>(m_RateCarry);
        m_RateCarry -= static_cast<float>(n);
        Emit(n);
        // Cut off at duration, so bursts timed later than the end do not fire.
        EmitBurstsUpTo(from, std::min(m_Time, duration), false);
        if (m_Time >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot so loops do not drift: with a duration of 1, time 1.2
                // becomes 0.2, and the bursts from 0 to 0.2 fire at once.
                m_Time = std::fmod(m_Time - duration, duration);
                EmitBurstsUpTo(0.0f, m_Time, true);
            } else {
                m_Emitting = false;
            }
        }
    }

    // Tell every object that was hit, once, in the order of its first hit.
    if (!m_Events.empty()) {
        std::vector<Ref<GameObject>> told;
        for (size_t i = 0; i < m_Events.size(); ++i) {
            const Ref<GameObject> target = m_Events[i].object;
            if (std::find(told.begin(), told.end(), target) != told.end()) continue;
            told.push_back(target);
            GameObject* self = GetGameObject();
            // Checked before each message, since a handler may have destroyed or deactivated this
            // system; the remaining objects are then not told.
            if (!IsAlive() || !self->ActiveInHierarchy()) break;
            if (GameObject* hit = target.Get()) world.SendParticleCollision(*hit, *self);
        }
    }

    if (m_Playing && !IsRunning() && IsAlive()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so later steps do not finish again unless the system is set
    // playing anew.
    m_Playing = false;
    GameObject* object = GetGameObject();
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            object->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            object->GetWorld()->Destroy(object);
            break;
    }
}

}  // namespace Platform
