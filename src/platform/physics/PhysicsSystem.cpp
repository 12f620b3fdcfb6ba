#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFields.h"

namespace Platform {

namespace {

// Not destroyed, enabled and on an active object right now (callbacks change this while a step
// reports). Asked only of a collider whose memory is known to be there (its slot's serial matches).
bool LiveNow(const ColliderBase* c) {
    if (c->IsReleased() || !c->enabled) return false;
    const GameObject* object = c->GetGameObject();
    return object && object->ActiveInHierarchy();
}

// Spheres (bullets) are most of the colliders moved in a step: their bounds without the call.
Geometry::Aabb ShapeBounds(const Geometry::WorldShape& s) {
    if (s.kind == Geometry::ShapeKind::Sphere)
        return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
    return Geometry::Bounds(s);
}

// The shape of a sphere, box or capsule whose basis and fields are unchanged, its centre placed by the
// new position column exactly as TransformPoint places it, and the bounds that follow; a capsule's ends
// lie its stored half segment either side, as its collider places them. Spheres (most moved colliders)
// in four lanes at once where SSE is there: the same products and sums in the same order, lane by lane,
// so the same bits; the lanes are stored one by one, as a vector built on the stack and read back whole
// stalls the store forwarding on every moved collider.
[[gnu::always_inline]] inline void PlaceCenter(const glm::mat4& m, const float (&local)[8],
                                               Geometry::WorldShape& shape, Geometry::Aabb& bounds) {
    const bool sphere = shape.kind == Geometry::ShapeKind::Sphere;
#if defined(__SSE2__)
    if (sphere) {
        const __m128 c = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m[0][0]), _mm_set1_ps(local[0])),
                       _mm_mul_ps(_mm_loadu_ps(&m[1][0]), _mm_set1_ps(local[1]))),
            _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m[2][0]), _mm_set1_ps(local[2])), _mm_loadu_ps(&m[3][0])));
        const __m128 r = _mm_set1_ps(shape.radius);
        auto store3 = [](float* out, __m128 v) {
            _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
            _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
        };
        store3(&shape.center.x, c);
        store3(&bounds.min.x, _mm_sub_ps(c, r));
        store3(&bounds.max.x, _mm_add_ps(c, r));
        return;
    }
#endif
    glm::vec3 point;
    for (int k = 0; k < 3; ++k) {
        const float c = (m[0][k] * local[0] + m[1][k] * local[1]) + (m[2][k] * local[2] + m[3][k]);
        point[k] = c;
        if (sphere) {
            shape.center[k] = c;
            bounds.min[k] = c - shape.radius;
            bounds.max[k] = c + shape.radius;
        }
    }
    if (sphere) return;
    if (shape.kind == Geometry::ShapeKind::Capsule) {
        shape.a = point - shape.half;
        shape.b = point + shape.half;
        shape.center = (shape.a + shape.b) * 0.5f;
    } else {
        shape.center = point;
    }
    bounds = Geometry::Bounds(shape);
}

// The fields of the common colliders compared here, the others through their own call.
[[gnu::always_inline]] inline bool StoreFieldsOf(const ColliderBase& c, ColliderProxy::Fields fields,
                                                 float (&stored)[8]) {
    switch (fields) {
        case ColliderProxy::Fields::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(c);
            return StoreShapeFields(stored, s.center.x, s.center.y, s.center.z, s.radius);
        }
        case ColliderProxy::Fields::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            return StoreShapeFields(stored, b.center.x, b.center.y, b.center.z, b.size.x, b.size.y, b.size.z);
        }
        case ColliderProxy::Fields::Capsule: {
            const auto& p = static_cast<const CapsuleCollider&>(c);
            return StoreShapeFields(stored, p.center.x, p.center.y, p.center.z, p.radius, p.height,
                                    p.direction);
        }
        default:
            return c.StoreShapeParams(stored);
    }
}

// The xyz of the first three columns of m against a stored basis, bit for bit. The fourth row of an
// object matrix is constant, and no shape depends on it.
bool SameBasis(const glm::mat4& m, const glm::vec3 (&basis)[3]) {
    for (int k = 0; k < 3; ++k)
        if (std::memcmp(&m[k], &basis[k], sizeof(glm::vec3)) != 0) return false;
    return true;
}

}  // namespace

// Inlined into the step's loop over every collider: the call's own cost was a tenth of the sync.
[[gnu::always_inline]] inline bool PhysicsSystem::SyncProxy(World& world, ColliderProxy* proxies,
                                                            const uint64_t* serials, uint32_t index,
                                                            bool forStep, float step) {
    ColliderProxy& proxy = proxies[index];
    ColliderBase* c = proxy.base;
    if (!c) return false;  // a free slot
    GameObject* object = c->GetGameObject();
    if (c->IsReleased() || !c->enabled || !object || object->GetWorld() != &world || object->IsTemplate() ||
        !object->ActiveInHierarchy()) {
        proxy.live = false;
        proxy.dynamic = false;
        proxy.hasShape = false;
        proxy.hasStepCenter = false;
        proxy.movedSinceStep = false;
        return false;
    }
    const Transform* transform = object->GetTransform();
    const glm::mat4& m = transform->LocalToWorld();
    if (proxy.fields == ColliderProxy::Fields::Unchecked) {
        proxy.fields = dynamic_cast<SphereCollider*>(c)    ? ColliderProxy::Fields::Sphere
                       : dynamic_cast<BoxCollider*>(c)     ? ColliderProxy::Fields::Box
                       : dynamic_cast<CapsuleCollider*>(c) ? ColliderProxy::Fields::Capsule
                                                           : ColliderProxy::Fields::Other;
    }
    const bool paramsChanged = StoreFieldsOf(*c, proxy.fields, proxy.params);
    // Columns 0-2 (rotation and scale) and column 3 (position) apart: most moves change only the last.
    // A root transform says whether its columns 0-2 can have changed; others are compared.
    const uint32_t basisChanges = transform->BasisChanges();
    const bool sameBasis =
        proxy.hasShape && !paramsChanged &&
        ((!transform->Parent() && basisChanges == proxy.basisChanges) || SameBasis(m, proxy.basis));
    proxy.basisChanges = basisChanges;  // proxy.basis matches m from here on
    if (!sameBasis || std::memcmp(&m[3], &proxy.position, sizeof(glm::vec3)) != 0) {
        // The first change since the last step: the centre it had there is kept for its velocity. Moved
        // outside a step (by a callback of the step, seen by a query), it first holds the step's velocity.
        if (!proxy.movedSinceStep) {
            if (!forStep && proxy.velocityStep > 0.0f) {
                proxy.heldVelocity = proxy.Velocity();
                proxy.velocityStep = -1.0f;
            }
            proxy.stepCenter = proxy.shape.center;
        }
        proxy.position = glm::vec3(m[3]);
        if (sameBasis && proxy.PlacedByCenter() && !proxy.noShape) {
            // Basis and fields are unchanged: only the position column is new. The bounds are built
            // from the new centre as computed, not read back from the shape just written.
            PlaceCenter(m, proxy.params, proxy.shape, m_Bounds[index]);
        } else {
            for (int k = 0; k < 3; ++k)
                proxy.basis[k] = glm::vec3(m[k]);
            proxy.noShape = !c->ComputeWorldShape(m, proxy.shape);
            if (!proxy.noShape) m_Bounds[index] = ShapeBounds(proxy.shape);
        }
        proxy.hasShape = true;
        proxy.movedSinceStep = true;
    }
    proxy.live = !proxy.noShape;
    if (!proxy.live) return false;
    if (!forStep) return true;

    const bool moved = proxy.movedSinceStep;
    proxy.movedSinceStep = false;
    // The velocity is worked out only when a collision asks for it (see ColliderProxy::Velocity).
    proxy.velocityStep = moved && proxy.hasStepCenter && step > 0.0f ? step : 0.0f;
    proxy.hasStepCenter = true;
    if (proxy.bodyEpoch != BodyEpoch::Value() || proxy.bodyParent != transform->Parent()) {
        proxy.bodyEpoch = BodyEpoch::Value();
        proxy.bodyParent = transform->Parent();
        proxy.body = !proxy.is2D ? Ref<Component>(object->GetComponentInParent<Rigidbody>(true))
                                 : Ref<Component>(object->GetComponentInParent<Rigidbody2D>(true));
    }
    const Component* body = proxy.body.Id() ? proxy.body.Get() : nullptr;
    proxy.dynamic = moved || body;
    const uint32_t bodyIndex = body ? body->Id().index : 0;
    m_Hot[index] = {serials[index],          c,         object, bodyIndex, proxy.dynamic, c->isTrigger,
                    object->HasBehaviours(), proxy.is2D};
    return true;
}

void PhysicsSystem::FindPairs(const SweepAndPrune& sweep, const std::vector<uint32_t>& quiet, bool is2D) {
    auto& proxies = ColliderRegistry::Proxies();
    const Hot* hot = m_Hot.data();
    auto consider = [&](uint32_t i, uint32_t j) {
        const Hot& p = hot[i];
        const Hot& q = hot[j];
        if (!p.dynamic && !q.dynamic) return;  // the moving-pair rule
        if (!p.tells && !q.tells) return;      // nobody to tell: a pair of bullets
        // Colliders of one object, or of one body, never touch each other.
        if (p.object == q.object || (p.body != 0 && p.body == q.body)) return;
        if (is2D) {
            if (!p.trigger && !q.trigger) return;
            if (!Geometry::Overlap2D(proxies[i].shape, proxies[j].shape)) return;
        } else if (!Geometry::Overlap(proxies[i].shape, proxies[j].shape)) {
            return;
        }
        if (p.serial < q.serial)
            m_Found.push_back({i, j});
        else
            m_Found.push_back({j, i});
    };
    sweep.ForEachPair(consider);
    sweep.ForEachOverlap(quiet, m_Bounds, consider);
}

void PhysicsSystem::SimulatePhysics(World& world, float step) {
    ++m_Step;
    auto& proxies = ColliderRegistry::Proxies();
    m_Sorted3D.clear();
    m_Sorted2D.clear();
    m_Quiet3D.clear();
    m_Quiet2D.clear();
    if (m_Bounds.size() < proxies.size()) m_Bounds.resize(proxies.size());
    if (m_Hot.size() < proxies.size()) m_Hot.resize(proxies.size());
    const uint32_t count = static_cast<uint32_t>(proxies.size());
    // Nothing the sync runs adds or removes colliders, so the lists stay where they are.
    ColliderProxy* const proxyList = proxies.data();
    const uint64_t* const serialList = ColliderRegistry::Serials().data();
    for (uint32_t i = 0; i < count; ++i) {
        if (!SyncProxy(world, proxyList, serialList, i, true, step)) {  // fills m_Hot[i] when live
            m_Hot[i].serial = 0;                                        // not live in this step
            continue;
        }
        const Hot& h = m_Hot[i];
        const bool quiet = h.trigger && !h.tells;
        if (h.is2D)
            (quiet ? m_Quiet2D : m_Sorted2D).push_back(i);
        else
            (quiet ? m_Quiet3D : m_Sorted3D).push_back(i);
    }
    m_Sweep3D.Update(m_Sorted3D, m_Bounds, m_Quiet3D);
    m_Sweep2D.Update(m_Sorted2D, m_Bounds, m_Quiet2D);
    m_SweepValid = true;

    m_Found.clear();
    FindPairs(m_Sweep3D, m_Quiet3D, false);
    FindPairs(m_Sweep2D, m_Quiet2D, true);

    m_New.clear();
    for (const Found& f : m_Found) {
        const PairKey key{m_Hot[f.a].serial, m_Hot[f.b].serial};
        if (const uint32_t c = m_ContactIndex.Find(key.a, key.b); c != PairIndex::kNone)
            m_Contacts[c].seenStep = m_Step;
        else
            m_New.push_back({key.a, key.b, f.a, f.b});
    }

    // Contacts that already existed: stay, exit, or end silently.
    m_Events.clear();
    for (size_t c = 0; c < m_Contacts.size(); ++c) {
        Contact& contact = m_Contacts[c];
        if (contact.ended) continue;  // a hole left by an earlier step
        // A slot whose serial changed has lost its collider (and been taken by another); one that is
        // not live in this step reads 0.
        const Hot& ha = m_Hot[contact.slotA];
        const Hot& hb = m_Hot[contact.slotB];
        if (ha.serial != contact.key.a || hb.serial != contact.key.b) {
            contact.ended = true;
            continue;
        }
        if (contact.seenStep != m_Step && !ha.dynamic && !hb.dynamic) {
            // Neither side moved, so no query looked at the pair: it still touches as it did.
            const ColliderProxy& pa = proxies[contact.slotA];
            const ColliderProxy& pb = proxies[contact.slotB];
            const bool overlap = contact.is2D ? Geometry::Overlap2D(pa.shape, pb.shape)
                                              : Geometry::Overlap(pa.shape, pb.shape);
            if (overlap) contact.seenStep = m_Step;
        }
        if (contact.seenStep == m_Step) {
            m_Events.push_back({EventType::Stay, c});
        } else {
            m_Events.push_back({EventType::Exit, c});
            contact.ended = true;
        }
    }

    // Contacts that begin now, in the creation order of their colliders.
    const Hot* hot = m_Hot.data();
    SortBeginningPairs(m_New, m_NewScratch);
    for (const BeginningPair& f : m_New) {
        const Hot& ha = hot[f.a];
        const Hot& hb = hot[f.b];
        Contact contact;
        contact.key = {f.serialA, f.serialB};
        contact.slotA = f.a;
        contact.slotB = f.b;
        contact.a = ha.collider;
        contact.b = hb.collider;
        contact.objectA = ha.object;
        contact.objectB = hb.object;
        contact.trigger = ha.trigger || hb.trigger;
        contact.aheadA = ha.tells;
        contact.aheadB = hb.tells;
        contact.is2D = ha.is2D;
        contact.seenStep = m_Step;
        m_ContactIndex.Set(contact.key.a, contact.key.b, static_cast<uint32_t>(m_Contacts.size()));
        m_Contacts.push_back(contact);
        m_Events.push_back({EventType::Enter, m_Contacts.size() - 1});
    }

    // Report. Callbacks may create, disable or destroy anything; the contact list itself is ours.
    // Each report reads a few scattered lines (the slots' serials, both colliders, both objects, then
    // the component list and the behaviour of each object told); with thousands of contacts these miss
    // the cache one after the other, so the lines of the reports a little ahead are asked for early, in
    // three waves: what the contact points at, then the list slot its objects point at, then the
    // behaviour that slot points at. An object is read ahead only while its collider's slot serial
    // still matches (its memory is there); the others are only hinted.
    constexpr size_t kFirstAhead = 15, kSecondAhead = 10, kThirdAhead = 5;
    const auto& serials = ColliderRegistry::Serials();
    for (size_t e = 0; e < m_Events.size(); ++e) {
        if (e + kFirstAhead < m_Events.size()) {
            const Contact& later = m_Contacts[m_Events[e + kFirstAhead].contact];
            __builtin_prefetch(&serials[later.slotA]);
            __builtin_prefetch(&serials[later.slotB]);
            __builtin_prefetch(later.objectA);
            __builtin_prefetch(later.objectB);
            __builtin_prefetch(later.a);
            __builtin_prefetch(later.b);
        }
        if (e + kSecondAhead < m_Events.size()) {
            const Contact& soon = m_Contacts[m_Events[e + kSecondAhead].contact];
            if (StillTheirs(soon)) {
                if (soon.aheadA) soon.objectA->PrefetchBehaviourSlot();
                if (soon.aheadB) soon.objectB->PrefetchBehaviourSlot();
            }
        }
        if (e + kThirdAhead < m_Events.size()) {
            const Contact& next = m_Contacts[m_Events[e + kThirdAhead].contact];
            if (StillTheirs(next)) {
                if (next.aheadA) next.objectA->PrefetchBehaviour();
                if (next.aheadB) next.objectB->PrefetchBehaviour();
            }
        }
        const Contact contact = m_Contacts[m_Events[e].contact];
        Dispatch(world, contact, m_Events[e].type);
    }

    // Forget what ended: drop it from the index now, and close the holes once they are many.
    for (Contact& contact : m_Contacts)
        if (contact.ended && contact.a) {
            m_ContactIndex.Erase(contact.key.a, contact.key.b);
            contact.a = nullptr;
            contact.b = nullptr;
            ++m_EndedContacts;
        }
    if (m_EndedContacts > 32 && m_EndedContacts * 2 > m_Contacts.size()) {
        m_Contacts.erase(
            std::remove_if(m_Contacts.begin(), m_Contacts.end(), [](const Contact& c) { return c.ended; }),
            m_Contacts.end());
        m_EndedContacts = 0;
        m_ContactIndex.Clear();
        for (size_t c = 0; c < m_Contacts.size(); ++c)
            m_ContactIndex.Set(m_Contacts[c].key.a, m_Contacts[c].key.b, static_cast<uint32_t>(c));
    }

    SimulateParticles(world, step);
}

void PhysicsSystem::Dispatch(World& world, const Contact& contact, EventType type) {
    // A collider freed during this step gave up its slot; it was destroyed first, so its contact has
    // nothing more to say.
    if (!StillTheirs(contact)) return;
    // Objects with nothing to tell (a bullet with only its collider) cost no hook search and no handle
    // look-up. Asked before the liveness checks: most pairs (bullets in track triggers) end here, and
    // neither question has a side effect, so the order changes no outcome. Both colliders are still
    // the contact's (their serials match), so the objects it noted are still their objects.
    const bool tellA = contact.objectA->HasBehaviours();
    const bool tellB = contact.objectB->HasBehaviours();
    if (!tellA && !tellB) return;
    ColliderBase* a = contact.a;
    ColliderBase* b = contact.b;
    if (!LiveNow(a) || !LiveNow(b)) return;
    GameObject& oa = *a->GetGameObject();
    GameObject& ob = *b->GetGameObject();

    if (contact.trigger) {
        auto send = [&](GameObject& target, Component& other) {
            if (contact.is2D) {
                auto& o = static_cast<Collider2D&>(other);
                if (type == EventType::Enter) world.SendTriggerEnter2D(target, o);
                if (type == EventType::Stay) world.SendTriggerStay2D(target, o);
                if (type == EventType::Exit) world.SendTriggerExit2D(target, o);
            } else {
                auto& o = static_cast<Collider&>(other);
                if (type == EventType::Enter) world.SendTriggerEnter(target, o);
                if (type == EventType::Stay) world.SendTriggerStay(target, o);
                if (type == EventType::Exit) world.SendTriggerExit(target, o);
            }
        };
        if (tellA) send(oa, *b);
        if (tellB && LiveNow(a) && LiveNow(b)) send(ob, *a);
        return;
    }

    // Both sides are alive here (checked just before each call), so their slots are still theirs.
    auto collisionFor = [&](Component& other, const ColliderProxy& ps, const ColliderProxy& po) {
        Collision collision;
        collision.collider = Ref<Collider>(static_cast<Collider*>(&other));
        collision.gameObject = Ref<GameObject>(other.GetGameObject());
        collision.relativeVelocity = po.Velocity() - ps.Velocity();
        if (type != EventType::Exit) {
            ContactPoint point;
            point.point = Geometry::ClosestPoint(po.shape, ps.shape.center);
            const glm::vec3 d = ps.shape.center - point.point;
            const float len = std::sqrt(glm::dot(d, d));
            point.normal = len > 1e-7f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
            collision.contacts.push_back(point);
        }
        return collision;
    };
    auto send = [&](GameObject& target, const Collision& collision) {
        if (type == EventType::Enter) world.SendCollisionEnter(target, collision);
        if (type == EventType::Stay) world.SendCollisionStay(target, collision);
        if (type == EventType::Exit) world.SendCollisionExit(target, collision);
    };
    const auto& proxies = ColliderRegistry::Proxies();
    const ColliderProxy& proxyA = proxies[contact.slotA];
    const ColliderProxy& proxyB = proxies[contact.slotB];
    if (tellA) send(oa, collisionFor(*b, proxyA, proxyB));
    if (tellB && LiveNow(a) && LiveNow(b)) send(ob, collisionFor(*a, proxyB, proxyA));
}

void PhysicsSystem::RefreshShapes(World& world) {
    auto& proxies = ColliderRegistry::Proxies();
    m_Live3D.clear();
    if (m_Bounds.size() < proxies.size()) m_Bounds.resize(proxies.size());
    for (uint32_t i = 0; i < proxies.size(); ++i)
        if (SyncProxy(world, proxies.data(), ColliderRegistry::Serials().data(), i, false, 0.0f) &&
            !proxies[i].Is2D())
            m_Live3D.push_back(i);
}

void PhysicsSystem::AddParticleSystem(ParticleSystem& system) {
    const int32_t slot = system.m_PhysicsSlot;
    if (slot >= 0 && static_cast<size_t>(slot) < m_ParticleSystems.size() &&
        m_ParticleSystems[slot] == &system)
        return;
    system.m_PhysicsSlot = static_cast<int32_t>(m_ParticleSystems.size());
    m_ParticleSystems.emplace_back(&system);
}

void PhysicsSystem::RemoveParticleSystem(ParticleSystem& system) {
    const int32_t slot = system.m_PhysicsSlot;
    system.m_PhysicsSlot = -1;
    if (slot < 0 || static_cast<size_t>(slot) >= m_ParticleSystems.size() ||
        m_ParticleSystems[slot] != &system)
        return;
    // The hole is closed at the next step, keeping the others in the order they joined.
    m_ParticleSystems[slot] = {};
    m_ParticleHoles = true;
}

void PhysicsSystem::CompactParticleSystems() {
    size_t kept = 0;
    for (size_t i = 0; i < m_ParticleSystems.size(); ++i) {
        ParticleSystem* system = m_ParticleSystems[i].Get();
        if (!system) continue;  // removed, or destroyed without being removed
        system->m_PhysicsSlot = static_cast<int32_t>(kept);
        m_ParticleSystems[kept++] = m_ParticleSystems[i];
    }
    m_ParticleSystems.resize(kept);
    m_ParticleHoles = false;
}

void PhysicsSystem::SimulateParticles(World& world, float step) {
    if (m_ParticleHoles) CompactParticleSystems();
    if (m_ParticleSystems.empty()) return;
    // Systems may stop, destroy or create others while they run: walk a snapshot.
    m_ParticleSnapshot = m_ParticleSystems;
    for (const Ref<ParticleSystem>& ref : m_ParticleSnapshot)
        if (ParticleSystem* system = ref.Get(); system && system->IsActiveAndEnabled())
            system->Simulate(world, *this, step);
}

}  // namespace Platform
