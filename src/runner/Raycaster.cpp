/*
 * Runs a physics cast along the object's forward axis and turns the raw hits into records. Three
 * update hooks share one schedule setting, and each casts only when the setting names it, so a
 * frame does not cast twice by schedule. Cast first empties the raw results, then fills either the
 * list or the single hit, and finally rebuilds the records from them.
 */
#include "runner/Raycaster.h"

#include "platform/Contacts.h"
#include "platform/Time.h"

namespace Corvane::Plugins::Raycaster {

namespace {

HitObject ToHitObject(const Platform::RaycastHit& raw) {
    return HitObject{raw.transform, raw.point, raw.distance};
}

}  // namespace

void Raycaster::Cast() {
    const Platform::Transform& t = *GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::vec3 direction = t.Forward();
    // Both are emptied first, so a cast that finds nothing leaves no hit from the cast before.
    hits.clear();
    hit.reset();
    Platform::RaycastHit single;
    bool found = false;
    switch (m_Type) {
        case Type::Sphere: {
            const float radius = m_SphereCastSettings.m_Radius;
            if (m_CastMultiple)
                hits =
                    Platform::Physics::SphereCastAll(origin, radius, direction, m_MaxDistance, m_HitLayers);
            else
                found = Platform::Physics::SphereCast(origin, radius, direction, single, m_MaxDistance,
                                                      m_HitLayers);
            break;
        }
        case Type::Box: {
            // The query takes half sizes: an extent of 1 is passed as 0.5.
            const glm::vec3 half = m_BoxCastSettings.m_Extens * 0.5f;
            const glm::quat aligned(1.0f, 0.0f, 0.0f, 0.0f);
            if (m_CastMultiple)
                hits = Platform::Physics::BoxCastAll(origin, half, direction, aligned, m_MaxDistance,
                                                     m_HitLayers);
            else
                found = Platform::Physics::BoxCast(origin, half, direction, single, aligned, m_MaxDistance,
                                                   m_HitLayers);
            break;
        }
        default:
            if (m_CastMultiple)
                hits = Platform::Physics::RaycastAll(origin, direction, m_MaxDistance, m_HitLayers);
            else
                found = Platform::Physics::Raycast(origin, direction, single, m_MaxDistance, m_HitLayers);
            break;
    }
    if (found) hit = single;
    RebuildHitRecords();
}

// One matching tag is enough. With an empty m_HitTags no single hit is accepted, and neither is a
// hit whose collider is gone.
bool Raycaster::IsAcceptedTag(const Platform::RaycastHit& raw) const {
    const Platform::Collider* collider = raw.collider.Get();
    if (!collider) return false;
    for (const std::string& tag : m_HitTags)
        if (collider->CompareTag(tag)) return true;
    return false;
}

void Raycaster::RebuildHitRecords() {
    if (m_CastMultiple) {
        m_HitObjects.clear();
        for (const Platform::RaycastHit& raw : hits)
            m_HitObjects.push_back(ToHitObject(raw));
        // The first record follows the query's order, which need not be the nearest hit.
        if (m_HitObjects.empty())
            m_HitObject.reset();
        else
            m_HitObject = m_HitObjects.front();
        return;
    }
    // A rejected hit clears the record, so readers see the same as for a miss. The list of
    // multiple hits is left as it was.
    if (hit && IsAcceptedTag(*hit))
        m_HitObject = ToHitObject(*hit);
    else
        m_HitObject.reset();
}

void Raycaster::OnUpdate() {
    if (m_UpdateMethod == UpdateMethod::EveryFrame) {
        Cast();
        return;
    }
    if (m_UpdateMethod != UpdateMethod::Manual) return;
    // The timer is tested before this frame's time is added. With a step of 0.1 and frames of 0.04
    // s it reads 0, 0.04, 0.08 and 0.12, so the fourth update casts, and every third one after it.
    // Time beyond the step is dropped, not carried over.
    if (manualTimer >= m_UpdateTimeStep) {
        Cast();
        manualTimer = 0.0f;
    }
    manualTimer += Platform::Time::DeltaTime();
}

void Raycaster::OnPhysicsStep() {
    if (m_UpdateMethod == UpdateMethod::EveryPhysicsStep) Cast();
}

void Raycaster::OnAfterUpdate() {
    if (m_UpdateMethod == UpdateMethod::AfterFrame) Cast();
}

}  // namespace Corvane::Plugins::Raycaster
