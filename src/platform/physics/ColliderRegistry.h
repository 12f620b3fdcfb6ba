#pragma once
// Every live collider (3D and 2D), in one dense list, with what the physics system keeps about it
// between steps. Colliders add themselves when constructed and leave when their memory is freed, so the
// list also holds colliders of templates, of inactive objects and of destroyed components whose memory
// waits for the end of the frame: the physics system filters them at every step.
//
// A collider keeps its slot for its whole life, so contacts hold slot numbers rather than handles; a
// freed slot (no collider, serial 0) is reused by a later collider, which gets a new serial. A slot
// number with the serial it was taken with therefore names one collider for good.

#include <cstdint>
#include <vector>

#include "platform/Contacts.h"
#include "platform/physics/Geometry.h"

namespace Platform {

class Transform;

// Laid out for the physics step, one record per four cache lines: a collider that only moved (most of
// them: bullets, members) touches only the first two (flags, placement, step centre, body, fields, the
// head of the shape, which is all a sphere has); the basis is compared only for colliders under a
// parent, and the serial is read from the registry's packed list. Its bounds live with the physics
// system, in the dense array its broadphase reads.
struct alignas(64) ColliderProxy {
    ColliderBase* base = nullptr;  // null in a free slot
    uint32_t bodyEpoch = 0;        // BodyEpoch::Value() when `body` was looked up
    uint32_t basisChanges = 0;     // the transform's BasisChanges() when `basis` last matched it
    bool is2D = false;

    // Kept by the physics system.
    bool live = false;      // enabled, on an active object of a world, with a shape
    bool dynamic = false;   // moved since the last step, or part of a body
    bool hasShape = false;  // shape and bounds match `basis`, `position` and `params`
    bool noShape = false;   // the collider reported no shape for them
    bool movedSinceStep = false;
    bool hasStepCenter = false;
    // Which collider it is, looked up at its first step. Spheres, boxes and capsules are placed by
    // their centre: their shape depends on the matrix's rotation and scale columns and on their fields,
    // and only the centre (fields 0-2, placed like a point) follows the position column; the step
    // compares their fields itself rather than through a virtual call for every collider.
    enum class Fields : uint8_t { Unchecked, Other, Sphere, Box, Capsule };
    Fields fields = Fields::Unchecked;
    // The step over which it moved from stepCenter to its centre; 0 when it did not move, -1 when it
    // moved again since and heldVelocity is the step's.
    float velocityStep = 0.0f;
    glm::vec3 position{0.0f};    // the matrix's position column the shape was placed by
    glm::vec3 stepCenter{0.0f};  // shape centre at the last physics step (saved when it next moves)
    const Transform* bodyParent = nullptr;
    Ref<Component> body;         // the attached body, if any
    float params[8] = {};        // the collider's own shape fields the shape was built from
    Geometry::WorldShape shape;  // placed shape

    uint64_t serial = 0;  // creation order, unique for the process; 0 in a free slot
    // The object matrix the shape was built from, without its constant fourth row.
    glm::vec3 basis[3] = {};
    glm::vec3 heldVelocity{0.0f};

    bool PlacedByCenter() const { return fields != Fields::Unchecked && fields != Fields::Other; }

    // Centre movement per second over the last step: asked only by collisions, so it is not computed
    // for every moved collider (reading back the centre just written stalls the step).
    glm::vec3 Velocity() const {
        if (velocityStep > 0.0f) return (shape.center - stepCenter) / velocityStep;
        return velocityStep < 0.0f ? heldVelocity : glm::vec3(0.0f);
    }

    ColliderBase* Base() const { return base; }
    Component* GetComponent() const { return base; }
    bool Is2D() const { return is2D; }
    Collider* As3D() const { return base && !is2D ? static_cast<Collider*>(base) : nullptr; }
};

class ColliderRegistry {
public:
    // Inline, with Find: both are asked for every contact at every step.
    static std::vector<ColliderProxy>& Proxies() {
        static std::vector<ColliderProxy> proxies;
        return proxies;
    }
    // The serial in each slot (0 in a free one), packed apart from the records: contact reports check
    // it for every contact, and a record is four cache lines.
    static std::vector<uint64_t>& Serials() {
        static std::vector<uint64_t> serials;
        return serials;
    }
    static void Add(Collider& collider);
    static void Add(Collider2D& collider);
    static void Remove(ColliderBase& collider);
    static ColliderProxy* Find(const ColliderBase& collider) {
        return collider.m_ProxyIndex < 0 ? nullptr : &Proxies()[static_cast<size_t>(collider.m_ProxyIndex)];
    }
    static int32_t IndexOf(const ColliderBase& collider) { return collider.m_ProxyIndex; }

private:
    static ColliderProxy& Take(ColliderBase& collider);
};

}  // namespace Platform
