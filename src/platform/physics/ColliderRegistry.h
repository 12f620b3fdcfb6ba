#pragma once
// Every live collider (3D and 2D), in one dense list, with what the physics system keeps about it
// between steps. Colliders add themselves when constructed and leave when their memory is freed, so the
// list also holds colliders of templates, of inactive objects and of destroyed components whose memory
// waits for the end of the frame: the physics system filters them at every step.
//
// Indices are stable while a physics step runs (entries are only appended then); a removal moves the
// last entry into the freed slot.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/Contacts.h"
#include "platform/physics/Geometry.h"

namespace Platform {

class World;
class Transform;

struct ColliderProxy {
    Collider* collider = nullptr;  // exactly one of the two is set
    Collider2D* collider2D = nullptr;
    uint64_t serial = 0;  // creation order, unique for the process

    // Kept by the physics system.
    bool live = false;      // enabled, on an active object of a world, with a shape
    bool dynamic = false;   // moved since the last step, or part of a body
    bool hasShape = false;  // shape and bounds match `matrix` and `params`
    bool noShape = false;   // the collider reported no shape for them
    bool movedSinceStep = false;
    // A sphere or box collider: its shape depends on the matrix's rotation and scale columns and on
    // its fields, and only its centre (fields 0-2, placed like a point) follows the position column.
    bool placedByCenter = false;
    bool typeChecked = false;
    glm::mat4 matrix{1.0f};      // object matrix the shape was built from
    float params[8] = {};        // the collider's own shape fields the shape was built from
    Geometry::WorldShape shape;  // placed shape
    Geometry::Aabb bounds;
    glm::vec3 stepCenter{0.0f};  // shape centre at the last physics step
    bool hasStepCenter = false;
    glm::vec3 velocity{0.0f};  // centre movement per second over the last step
    uint32_t bodyEpoch = 0;    // Rigidbody::Epoch() when `body` was looked up
    const Transform* bodyParent = nullptr;
    Ref<Component> body;  // the attached body, if any

    ColliderBase* Base() const {
        return collider ? static_cast<ColliderBase*>(collider) : static_cast<ColliderBase*>(collider2D);
    }
    Component* GetComponent() const { return Base(); }
    bool Is2D() const { return collider2D != nullptr; }
};

class ColliderRegistry {
public:
    // Inline, with Find: both are asked several times for every contact at every step.
    static std::vector<ColliderProxy>& Proxies() {
        static std::vector<ColliderProxy> proxies;
        return proxies;
    }
    static void Add(Collider& collider);
    static void Add(Collider2D& collider);
    static void Remove(ColliderBase& collider);
    static ColliderProxy* Find(const ColliderBase& collider) {
        return collider.m_ProxyIndex < 0 ? nullptr : &Proxies()[static_cast<size_t>(collider.m_ProxyIndex)];
    }
    static int32_t IndexOf(const ColliderBase& collider) { return collider.m_ProxyIndex; }

private:
    static ColliderProxy& Append(ColliderBase& collider);
    static void RemoveAt(int32_t index);
};

}  // namespace Platform
