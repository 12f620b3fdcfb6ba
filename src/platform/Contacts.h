#pragma once
// What contact hooks receive. The concrete colliders (box, sphere, capsule, and the 2D box and circle)
// live in platform/physics/Colliders.h; here are the bases that contact hooks and the contact relay
// name. Every collider registers itself with the physics registry for its whole lifetime, so the
// physics step finds colliders without walking the scene.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace Platform {

namespace Geometry {
struct WorldShape;
}

// What the 3D and the 2D colliders share. They stay two types, because contact hooks tell them apart.
class ColliderBase : public Component {
public:
    bool isTrigger = false;
    // Read at every physics step: a disabled collider takes part in nothing.
    bool enabled = true;

    // The layer and tag of the collider's object.
    int32_t Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // The collider's shape placed by the given object matrix (for 2D colliders in the XY plane);
    // false when it has no shape.
    virtual bool ComputeWorldShape(const glm::mat4& /*localToWorld*/, Geometry::WorldShape& /*out*/) const {
        return false;
    }
    // Destroyed: asked of every collider at every physics step, so it is kept here rather than looked
    // up in the object registry, which is one more cache miss per collider.
    bool IsReleased() const { return m_Released; }

    // Writes the collider's own shape fields into stored (the physics step's copy) and tells whether
    // any differed bit for bit, so that the step notices when they change. The fields are compared
    // where they live: a fresh copy compared right after it is written stalls on every collider.
    virtual bool StoreShapeParams(float (&/*stored*/)[8]) const { return false; }

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
        v("enabled", enabled);
    }

protected:
    ColliderBase() = default;

private:
    void OnIdReleased() override { m_Released = true; }
    friend class ColliderRegistry;
    bool m_Released = false;
    int32_t m_ProxyIndex = -1;
};

class Collider : public ColliderBase {
public:
    ~Collider() override;

protected:
    Collider();
};

class Collider2D : public ColliderBase {
public:
    ~Collider2D() override;

protected:
    Collider2D();
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace Platform
