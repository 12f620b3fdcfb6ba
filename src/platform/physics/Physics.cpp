/*
 * Answers ray, sphere and box queries against the 3D colliders of the current world. Each public
 * call packs its arguments into a CastShape and passes it to Cast, which filters colliders by
 * trigger flag, layer and bounds, runs the exact geometry test on the rest and sorts the hits. The
 * single-hit calls go through Nearest, which takes the front of that full list, so they save no
 * work over the calls that return every hit. Without a current world or its PhysicsSystem, a query
 * finds nothing.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsSystem.h"

namespace Platform {

namespace {

// The query in one form for the three kinds. The origin must be set whatever the kind, because the
// bounds test in Cast starts from it; radius and box are read only for their own kind.
struct CastShape {
    enum Kind { Ray, Sphere, Box } kind = Ray;
    glm::vec3 origin{0.0f};
    float radius = 0.0f;
    Geometry::WorldShape box;
    // Growing a target's bounds by this lets Cast treat the moving shape as a ray from its centre.
    // A sphere of radius 0.5 against bounds from x = 4 to 6 becomes a ray against 3.5 to 6.5. It
    // stays zero for a ray.
    glm::vec3 reach{0.0f};  // half size of the cast shape's bounds
};

bool Valid(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every hit of the cast, nearest first. Queries are rare next to the step, so they test the bounds of
// every live collider instead of using the sweep, which is built for the step's own positions.
bool Cast(const CastShape& shape, const glm::vec3& direction, float maxDistance, int32_t layerMask,
          std::vector<RaycastHit>& hits) {
    // Cleared before the early returns, so a rejected query never leaves old hits behind.
    hits.clear();
    World* world = World::Current();
    PhysicsSystem* physics = world ? world->GetSystem<PhysicsSystem>() : nullptr;
    // NaN needs its own check because it would pass the comparison with zero. An infinite distance
    // is accepted.
    if (!physics || !Valid(shape.origin) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    const float len = std::sqrt(glm::dot(direction, direction));
    // Written as a negated comparison so that a NaN length is rejected along with a near-zero one.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    const glm::vec3 dir = direction / len;
    // Must come before the loop, which reads the proxies' shapes and bounds.
    physics->RefreshShapes(*world);

    auto& proxies = ColliderRegistry::Proxies();
    struct Found {
        RaycastHit hit;
        uint64_t serial;
    };
    std::vector<Found> found;
    const glm::vec3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    for (uint32_t i : physics->Live3D()) {
        const ColliderProxy& p = proxies[i];
        Collider* collider = p.As3D();
        if (!collider) continue;
        if (collider->isTrigger && !Physics::queriesHitTriggers) continue;
        const GameObject* object = collider->GetGameObject();
        // The mask holds one bit per layer: layer 3 passes when the bit of value 8 is set, and a
        // mask of -1 passes every bit.
        if ((static_cast<uint32_t>(layerMask) & (1u << object->Layer())) == 0) continue;
        // Bounds first: the cast's path against the bounds grown by the cast shape.
        const Geometry::Aabb& bounds = physics->BoundsOf(i);
        const glm::vec3 lo = bounds.min - shape.reach, hi = bounds.max + shape.reach;
        // The range of distances at which the path is inside all axes handled so far. Along +x
        // from 0 with bounds 4 to 6, a limit of 5 leaves 4 to 5, while a limit of 3 leaves nothing
        // and misses.
        float t0 = 0.0f, t1 = maxDistance;
        bool miss = false;
        for (int k = 0; k < 3 && !miss; ++k) {
            // A path parallel to this pair of faces never crosses them, so only the start decides.
            // This also keeps an infinite inverse out of the products below, where zero times
            // infinity would give NaN.
            if (std::abs(dir[k]) < 1e-12f) {
                miss = shape.origin[k] < lo[k] || shape.origin[k] > hi[k];
                continue;
            }
            float a = (lo[k] - shape.origin[k]) * inv[k], b = (hi[k] - shape.origin[k]) * inv[k];
            // A negative direction reaches the upper face first.
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            miss = t0 > t1;
        }
        if (miss) continue;
        Geometry::CastHit h;
        bool hit = false;
        switch (shape.kind) {
            case CastShape::Ray:
                hit = Geometry::Raycast(p.shape, shape.origin, dir, maxDistance, h);
                break;
            case CastShape::Sphere:
                hit = Geometry::SphereCast(p.shape, shape.origin, shape.radius, dir, maxDistance, h);
                break;
            case CastShape::Box:
                hit = Geometry::BoxCast(p.shape, shape.box, dir, maxDistance, h);
                break;
        }
        if (!hit) continue;
        Found f;
        f.hit.collider = Ref<Collider>(collider);
        f.hit.transform = Ref<Transform>(object->GetTransform());
        f.hit.point = h.point;
        f.hit.normal = h.normal;
        f.hit.distance = h.distance;
        f.serial = p.serial;
        found.push_back(f);
    }
    // Equal distances fall back to the serial, so ties do not depend on the order in which
    // colliders were visited.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.serial < b.serial;
    });
    hits.reserve(found.size());
    for (const Found& f : found)
        hits.push_back(f.hit);
    return !hits.empty();
}

// On a miss the caller's hit is left unchanged.
bool Nearest(const CastShape& shape, const glm::vec3& direction, float maxDistance, int32_t layerMask,
             RaycastHit& hit) {
    std::vector<RaycastHit> hits;
    if (!Cast(shape, direction, maxDistance, layerMask, hits)) return false;
    hit = hits.front();
    return true;
}

CastShape RayShape(const glm::vec3& origin) {
    CastShape s;
    s.kind = CastShape::Ray;
    s.origin = origin;
    return s;
}

CastShape SphereShape(const glm::vec3& origin, float radius) {
    CastShape s;
    s.kind = CastShape::Sphere;
    s.origin = origin;
    // A negative radius counts as zero, which also keeps reach from shrinking the bounds.
    s.radius = std::max(radius, 0.0f);
    s.reach = glm::vec3(s.radius);
    return s;
}

CastShape BoxShape(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation) {
    CastShape s;
    s.kind = CastShape::Box;
    s.origin = center;
    // World box axes must be unit length, hence the normalised rotation; negative half extents are
    // taken by size.
    s.box = Geometry::WorldShape::Box(center, glm::abs(halfExtents), glm::normalize(orientation));
    // Taken from the rotated box, as a turn widens it: half extents of 1 turned 45 degrees about z
    // reach about 1.41 in x and y.
    const Geometry::Aabb b = Geometry::Bounds(s.box);
    s.reach = (b.max - b.min) * 0.5f;
    return s;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask) {
    return Nearest(RayShape(origin), direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int32_t layerMask) {
    std::vector<RaycastHit> hits;
    // The result is not needed, since a rejected query and a miss both give an empty list.
    Cast(RayShape(origin), direction, maxDistance, layerMask, hits);
    return hits;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask) {
    return Nearest(SphereShape(origin, radius), direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               int32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(SphereShape(origin, radius), direction, maxDistance, layerMask, hits);
    return hits;
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hit, const glm::quat& orientation, float maxDistance, int32_t layerMask) {
    // The orientation turns only the box; the direction stays in world space.
    return Nearest(BoxShape(center, halfExtents, orientation), direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, int32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(BoxShape(center, halfExtents, orientation), direction, maxDistance, layerMask, hits);
    return hits;
}

}  // namespace Platform
