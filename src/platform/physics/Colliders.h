#pragma once
// The concrete colliders. Sizes are in the object's local space and follow its scale; a collider's
// contacts go to the behaviours of its own object (see PhysicsSystem.h for when they are reported).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Contacts.h"

namespace Platform {

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    bool ComputeWorldShape(const glm::mat4& localToWorld, Geometry::WorldShape& out) const override;
    bool StoreShapeParams(float (&stored)[8]) const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }
};

class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    bool ComputeWorldShape(const glm::mat4& localToWorld, Geometry::WorldShape& out) const override;
    bool StoreShapeParams(float (&stored)[8]) const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }
};

class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;    // end to end, caps included
    int32_t direction = 1;  // local axis of the height: 0 = X, 1 = Y, 2 = Z

    bool ComputeWorldShape(const glm::mat4& localToWorld, Geometry::WorldShape& out) const override;
    bool StoreShapeParams(float (&stored)[8]) const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
};

// 2D colliders lie in the XY plane of the world; only the object's rotation about Z turns them.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 offset{0.0f};
    glm::vec2 size{1.0f};

    bool ComputeWorldShape(const glm::mat4& localToWorld, Geometry::WorldShape& out) const override;
    bool StoreShapeParams(float (&stored)[8]) const override;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("offset", offset);
        v("size", size);
    }
};

class CircleCollider2D final : public Collider2D {
public:
    glm::vec2 offset{0.0f};
    float radius = 0.5f;

    bool ComputeWorldShape(const glm::mat4& localToWorld, Geometry::WorldShape& out) const override;
    bool StoreShapeParams(float (&stored)[8]) const override;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("offset", offset);
        v("radius", radius);
    }
};

}  // namespace Platform
