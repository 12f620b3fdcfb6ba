#pragma once
// Shapes in world space and the exact tests between them: overlaps for contacts and sweeps for casts.
// Distances along a cast are in world units along a unit direction. A cast that starts inside or
// touching a shape does not hit that shape (a ray from inside a box does not report the box), so a
// caster standing in a trigger still sees what lies ahead of it.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform::Geometry {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

enum class ShapeKind : uint8_t { Sphere, Box, Capsule, Box2D, Circle2D };

// One shape placed in the world. 2D shapes live in the XY plane and ignore z.
// What a sphere uses comes first: a moved bullet touches only the shape's first bytes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.0f;                                    // sphere, capsule, circle
    glm::vec3 center{0.0f};                                 // sphere, box, circle; capsule midpoint
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit length)
    // Box: half extents along the axes. Capsule (from its collider): b minus the placed centre point,
    // so that a move that keeps rotation, scale and fields places it again without rebuilding it.
    glm::vec3 half{0.0f};
    glm::vec3 a{0.0f}, b{0.0f};  // capsule segment

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
};

struct CastHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};   // on the surface of the shape that was hit
    glm::vec3 normal{0.0f};  // that surface's outward normal at the point
};

Aabb Bounds(const WorldShape& shape);

// The xyz of m * (p, 1), summed in the same order as the 4x4 product, without the fourth row. Shared by
// the colliders and the physics step, which must place a centre bit for bit the same way.
inline glm::vec3 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
    return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}
bool Is2D(ShapeKind kind);

// 3D shapes only.
bool Overlap(const WorldShape& a, const WorldShape& b);
// The point of the shape nearest to p (p itself when inside).
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p);

// 2D shapes only (circle, box).
bool Overlap2D(const WorldShape& a, const WorldShape& b);

// Sweeps against one 3D target; dir must be unit length; maxDistance may be infinite.
bool Raycast(const WorldShape& target, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
             CastHit& hit);
bool SphereCast(const WorldShape& target, const glm::vec3& origin, float radius, const glm::vec3& dir,
                float maxDistance, CastHit& hit);
bool BoxCast(const WorldShape& target, const WorldShape& box, const glm::vec3& dir, float maxDistance,
             CastHit& hit);

// Helpers shared with the tests.
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
// Squared distance between two segments; the closest points are written out.
float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2);

}  // namespace Platform::Geometry
