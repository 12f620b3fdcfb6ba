/*
 * Turns each collider's local fields and its object's matrix into a placed world shape, and keeps
 * colliders listed in the registry for as long as they exist. The two bases register on
 * construction and leave on destruction. Each concrete class supplies a pair that must stay in
 * step: the shape, and the field values it was built from, so a field read by one has to be listed
 * by the other. Only the magnitude of sizes counts.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/ShapeFields.h"

namespace Platform {

namespace {

const std::string kNoTag = "Untagged";

struct Frame {
    glm::vec3 axis[3];
    glm::vec3 scale;
};

// Unit axes and per-axis scale of an object matrix (shear is not supported by the transforms).
Frame Decompose(const glm::mat4& m) {
    Frame f;
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 column(m[k]);
        const float len = std::sqrt(glm::dot(column, column));
        f.scale[k] = len;
        // A column scaled to nothing has no direction to normalise; the matching unit axis stands
        // in, so the axes stay finite.
        f.axis[k] = len > 1e-12f ? column / len : glm::vec3(k == 0, k == 1, k == 2);
    }
    return f;
}

using Geometry::TransformPoint;

}  // namespace

// --- Bases -----------------------------------------------------------------------------------------

int32_t ColliderBase::Layer() const {
    return GetGameObject() ? GetGameObject()->Layer() : 0;
}
const std::string& ColliderBase::Tag() const {
    return GetGameObject() ? GetGameObject()->Tag() : kNoTag;
}
bool ColliderBase::CompareTag(std::string_view tag) const {
    return Tag() == tag;
}

// Runs before the concrete class is constructed, when virtual calls would not reach its overrides
// yet; Add only records the address, a serial and whether it is 2D.
Collider::Collider() {
    ColliderRegistry::Add(*this);
}
Collider::~Collider() {
    ColliderRegistry::Remove(*this);
}

Collider2D::Collider2D() {
    ColliderRegistry::Add(*this);
}
Collider2D::~Collider2D() {
    ColliderRegistry::Remove(*this);
}

// --- Shapes ----------------------------------------------------------------------------------------

bool BoxCollider::ComputeWorldShape(const glm::mat4& m, Geometry::WorldShape& out) const {
    const Frame f = Decompose(m);
    out = Geometry::WorldShape{};
    out.kind = Geometry::ShapeKind::Box;
    out.center = TransformPoint(m, center);
    for (int k = 0; k < 3; ++k)
        out.axes[k] = f.axis[k];
    out.half = glm::abs(size) * 0.5f * f.scale;
    return true;
}
bool BoxCollider::StoreShapeParams(float (&stored)[8]) const {
    return StoreShapeFields(stored, center.x, center.y, center.z, size.x, size.y, size.z);
}

bool SphereCollider::ComputeWorldShape(const glm::mat4& m, Geometry::WorldShape& out) const {
    // The most common collider (bullets): only the fields a sphere uses, and one square root.
    const float s2 =
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
    // Unlike in the other shapes, out is not reset, so fields a sphere does not use keep what they
    // held. The largest axis scale sets the radius: scale (1, 2, 3) with radius 0.5 gives s2 = 9
    // and radius 1.5.
    out.kind = Geometry::ShapeKind::Sphere;
    out.center = TransformPoint(m, center);
    out.radius = std::abs(radius) * (s2 == 1.0f ? 1.0f : std::sqrt(s2));
    return true;
}
bool SphereCollider::StoreShapeParams(float (&stored)[8]) const {
    return StoreShapeFields(stored, center.x, center.y, center.z, radius);
}

bool CapsuleCollider::ComputeWorldShape(const glm::mat4& m, Geometry::WorldShape& out) const {
    const Frame f = Decompose(m);
    const int k = std::clamp(direction, 0, 2);
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const float r = std::abs(radius) * std::max(f.scale[i], f.scale[j]);
    // The height includes the caps, so r comes off each end: height 2 scaled by 3 with r = 0.5
    // leaves 3 - 0.5 = 2.5. A height below the diameter leaves 0, which is a sphere.
    const float halfSegment = std::max(std::abs(height) * f.scale[k] * 0.5f - r, 0.0f);
    const glm::vec3 c = TransformPoint(m, center);
    const glm::vec3 toEnd = f.axis[k] * halfSegment;
    out = Geometry::WorldShape::Capsule(c - toEnd, c + toEnd, r);
    // The offset from the centre to end b: both ends can be found again from the centre.
    out.half = toEnd;
    return true;
}
bool CapsuleCollider::StoreShapeParams(float (&stored)[8]) const {
    return StoreShapeFields(stored, center.x, center.y, center.z, radius, height, direction);
}

bool BoxCollider2D::ComputeWorldShape(const glm::mat4& m, Geometry::WorldShape& out) const {
    const Frame f = Decompose(m);
    out = Geometry::WorldShape{};
    out.kind = Geometry::ShapeKind::Box2D;
    out.center = TransformPoint(m, glm::vec3(offset, 0.0f));
    out.center.z = 0.0f;
    // Only X is taken from the matrix and Y is made perpendicular to it, so a tilted object still
    // gets a true rectangle. An X axis along world Z has no direction in the plane and becomes
    // world X.
    glm::vec2 x(m[0]);
    const float len = std::sqrt(glm::dot(x, x));
    x = len > 1e-12f ? x / len : glm::vec2(1.0f, 0.0f);
    out.axes[0] = glm::vec3(x, 0.0f);
    out.axes[1] = glm::vec3(-x.y, x.x, 0.0f);
    out.axes[2] = glm::vec3(0.0f, 0.0f, 1.0f);
    out.half = glm::vec3(glm::abs(size) * 0.5f * glm::vec2(f.scale), 0.0f);
    return true;
}
bool BoxCollider2D::StoreShapeParams(float (&stored)[8]) const {
    return StoreShapeFields(stored, offset.x, offset.y, size.x, size.y);
}

bool CircleCollider2D::ComputeWorldShape(const glm::mat4& m, Geometry::WorldShape& out) const {
    const Frame f = Decompose(m);
    glm::vec3 c = TransformPoint(m, glm::vec3(offset, 0.0f));
    c.z = 0.0f;
    out = Geometry::WorldShape::Sphere(c, std::abs(radius) * std::max(f.scale.x, f.scale.y));
    out.kind = Geometry::ShapeKind::Circle2D;
    return true;
}
bool CircleCollider2D::StoreShapeParams(float (&stored)[8]) const {
    return StoreShapeFields(stored, offset.x, offset.y, radius);
}

}  // namespace Platform
