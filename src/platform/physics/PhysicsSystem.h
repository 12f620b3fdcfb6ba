#pragma once
// The physics step: finds which colliders touch, reports the contacts to both objects, and moves the
// particles of every playing particle system. There are no forces and no collision response: objects
// are placed by their transforms, and the step only tells them what touches what.
//
// When a pair is reported (the moving-pair rule):
//   - A collider counts as moving in a step when its world placement or its shape fields changed since
//     the previous step, when it has just appeared (created, enabled or activated), or when it belongs
//     to a body (a Rigidbody on its object or an ancestor; Rigidbody2D for 2D colliders).
//   - New contacts are looked for only in pairs with at least one moving side: two still colliders that
//     overlap (a gate standing in a prop) never report each other. This is what keeps a step cheap:
//     the sweep offers only pairs whose bounds overlap, and a pair of still sides gets no shape test.
//   - A contact once begun is followed at every step whether or not its sides move: stay while the
//     shapes overlap, exit once they stop. A member standing still in a trigger keeps getting stay.
//   - Colliders on the same object, or of the same body, never touch each other.
//   - Pairs of two objects without behaviours (two bullets) are not followed: there is nobody to tell.
//     A behaviour added to one of them later sees the contact begin, with enter, at the next step.
//   - A trigger on either side makes the pair a trigger contact (OnTriggerEnter/Stay/Exit on both
//     objects, each receiving the other collider); two solid colliders make a collision contact
//     (OnCollisionEnter/Stay/Exit with a Collision). 2D colliders only touch 2D colliders; as there are
//     no 2D collision hooks, only 2D pairs with a trigger are followed.
//
// Order within a step: contacts that already existed, in the order they began, each with stay or exit;
// then the contacts that began in this step, ordered by the creation order of their colliders, each
// with enter. Each callback goes first to the object of the earlier-created collider, then to the other.
// So every pair gets exactly one call per object per step, and two members entering one pickup in the
// same step are two enter calls on the pickup.
//
// Ending without an exit: a contact whose collider is disabled, whose object is deactivated or
// destroyed, or whose object leaves the world, ends silently at the next step (no exit call), and from
// the moment it happens no further callback of the current step names it. Enabling it again while still
// overlapping starts a new contact with enter.

#include <cstdint>
#include <vector>

#include "platform/Contacts.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/PairIndex.h"
#include "platform/physics/PairSort.h"
#include "platform/physics/SweepAndPrune.h"

namespace Platform {

class ParticleSystem;

class PhysicsSystem final : public FrameSystem {
public:
    PhysicsSystem() = default;
    ~PhysicsSystem() override = default;

    void SimulatePhysics(World& world, float step) override;

    // Brings the shapes of colliders moved since the last step up to date, for queries between steps.
    void RefreshShapes(World& world);
    // Every live 3D proxy (call RefreshShapes first): visit(proxy index).
    template <class F>
    void ForEachLive3D(F&& visit) const {
        for (uint32_t i : m_Live3D)
            visit(i);
    }
    const std::vector<uint32_t>& Live3D() const { return m_Live3D; }
    // The bounds of a live proxy's shape (call RefreshShapes first).
    const Geometry::Aabb& BoundsOf(uint32_t proxy) const { return m_Bounds[proxy]; }

    // The solid (non-trigger) colliders on the layers of mask whose bounds overlap box, from the
    // broadphase of the current step: visit(Collider&, const ColliderProxy&). For particle collisions.
    // Solid as of the step: a trigger on an object with nothing to tell, made solid since, is not
    // among them until the next step sorts it.
    template <class F>
    void QuerySolids(const Geometry::Aabb& box, int32_t layerMask, F&& visit);

    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);

    size_t ContactCount() const { return m_Contacts.size() - m_EndedContacts; }
    int64_t StepCount() const { return m_Step; }

private:
    void CompactParticleSystems();
    enum class EventType : uint8_t { Enter, Stay, Exit };
    struct PairKey {
        uint64_t a = 0, b = 0;  // serials of the two colliders
        bool operator==(const PairKey&) const = default;
    };
    struct Contact {
        PairKey key;
        uint32_t slotA = 0, slotB = 0;  // registry slots, theirs while key's serials are in them
        // The colliders (a created before b) and their objects: read only while the slots' serials
        // still match, as a collider leaves its slot when its memory is freed and keeps its object for
        // life. Held as addresses rather than handles, since a report would otherwise resolve both
        // through the object table, one more cache miss a side. Null once the contact is forgotten.
        ColliderBase* a = nullptr;
        ColliderBase* b = nullptr;
        const GameObject* objectA = nullptr;
        const GameObject* objectB = nullptr;
        bool trigger = false;
        bool is2D = false;
        bool ended = false;
        // Whether each object had behaviours when the contact began: which objects the reports read
        // ahead for (the reports themselves ask the objects as they are then).
        bool aheadA = false, aheadB = false;
        int64_t seenStep = 0;
    };
    // Both colliders still in their slots, so the addresses the contact holds are theirs.
    static bool StillTheirs(const Contact& contact) {
        const auto& serials = ColliderRegistry::Serials();
        return serials[contact.slotA] == contact.key.a && serials[contact.slotB] == contact.key.b;
    }
    struct Event {
        EventType type;
        size_t contact;  // index into m_Contacts at the time of dispatch
    };
    struct Found {
        uint32_t a, b;  // proxy indices, a created before b
    };
    // What the pair search reads of each live collider, packed apart from the proxies for the cache:
    // half a cache line each, so that no entry straddles two.
    struct alignas(32) Hot {
        uint64_t serial;
        ColliderBase* collider;
        const GameObject* object;
        uint32_t body;  // the object table index of its body (no two live bodies share one); 0: none
        bool dynamic;
        bool trigger;
        bool tells;  // its object has behaviours
        bool is2D;
    };

    // proxies and serials: the registry's lists, looked up once by the caller for all its colliders.
    bool SyncProxy(World& world, ColliderProxy* proxies, const uint64_t* serials, uint32_t index,
                   bool forStep, float step);
    void FindPairs(const SweepAndPrune& sweep, const std::vector<uint32_t>& quiet, bool is2D);
    void Dispatch(World& world, const Contact& contact, EventType type);
    void SimulateParticles(World& world, float step);

    int64_t m_Step = 0;
    std::vector<uint32_t> m_Live3D;  // filled by RefreshShapes
    // The live colliders the sweeps sort, and those only looked up in them: triggers on objects with
    // nothing to tell (bullets), whose pairs among themselves are never followed. Solid colliders stay
    // sorted whatever their object holds, as particles look for solids in the sweep.
    std::vector<uint32_t> m_Sorted3D, m_Sorted2D, m_Quiet3D, m_Quiet2D;
    std::vector<Geometry::Aabb> m_Bounds;  // by proxy index: the bounds of its shape
    std::vector<Hot> m_Hot;                // by proxy index, valid for live ones
    size_t m_EndedContacts = 0;
    SweepAndPrune m_Sweep3D, m_Sweep2D;
    bool m_SweepValid = false;  // queries find nothing until a step has sorted the sweep
    std::vector<Found> m_Found;
    std::vector<BeginningPair> m_New, m_NewScratch;
    std::vector<Contact> m_Contacts;
    PairIndex m_ContactIndex;  // contact index by the serials of its pair
    std::vector<Event> m_Events;
    // In the order they were enabled; removal leaves an empty handle until the next step compacts.
    std::vector<Ref<ParticleSystem>> m_ParticleSystems;
    std::vector<Ref<ParticleSystem>> m_ParticleSnapshot;  // reused by every step
    bool m_ParticleHoles = false;
};

template <class F>
void PhysicsSystem::QuerySolids(const Geometry::Aabb& box, int32_t layerMask, F&& visit) {
    if (!m_SweepValid) return;
    auto& proxies = ColliderRegistry::Proxies();
    m_Sweep3D.Query(box, [&](uint32_t id) {
        if (id >= proxies.size()) return;
        const ColliderProxy& p = proxies[id];
        Collider* collider = p.As3D();
        if (!p.live || !collider || collider->isTrigger || !collider->enabled || !collider->IsAlive()) return;
        const GameObject* object = collider->GetGameObject();
        if (!object || !object->ActiveInHierarchy()) return;
        if ((static_cast<uint32_t>(layerMask) & (1u << object->Layer())) == 0) return;
        visit(*collider, p);
    });
}

}  // namespace Platform
