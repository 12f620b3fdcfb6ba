// The step keeps each collider's placed shape and bounds between steps and, for a move that changes only
// a position, places them again without rebuilding them. Whatever moved, they must be the bits a shape
// built afresh from the object's matrix has.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/Geometry.h"

using namespace Platform;

namespace {

// Compares bytes, not values: 0.0 and -0.0 count as different, and a NaN matches an identical NaN.
// A tolerance would hide the small rounding differences these tests look for.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Built afresh from the collider's current matrix and compared field by field with what the step keeps.
void ExpectFresh(World& world, const ColliderBase& collider, const std::string& when) {
    SCOPED_TRACE(when);
    const ColliderProxy* proxy = ColliderRegistry::Find(collider);
    // A failed assertion leaves only this helper, and the calling test goes on to its next step.
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(proxy->live);
    Geometry::WorldShape fresh;
    ASSERT_TRUE(collider.ComputeWorldShape(collider.GetTransform()->LocalToWorld(), fresh));
    const Geometry::WorldShape& kept = proxy->shape;
    EXPECT_EQ(kept.kind, fresh.kind);
    EXPECT_EQ(std::memcmp(&kept.radius, &fresh.radius, sizeof(float)), 0) << "radius";
    EXPECT_TRUE(SameBits(kept.center, fresh.center)) << "centre";
    // End points are compared only for capsules, and half extents and axes only for boxes, since
    // the other kinds have no use for those fields.
    if (fresh.kind == Geometry::ShapeKind::Capsule) {
        EXPECT_TRUE(SameBits(kept.a, fresh.a)) << "end a";
        EXPECT_TRUE(SameBits(kept.b, fresh.b)) << "end b";
    }
    if (fresh.kind == Geometry::ShapeKind::Box) {
        EXPECT_TRUE(SameBits(kept.half, fresh.half)) << "half extents";
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(SameBits(kept.axes[k], fresh.axes[k])) << "axis " << k;
    }
    const Geometry::Aabb bounds = Geometry::Bounds(fresh);
    // The physics system keeps bounds apart from the proxy's shape, under the collider's registry
    // index, so a correct shape does not prove that its bounds were updated too.
    const Geometry::Aabb& keptBounds = world.GetSystem<PhysicsSystem>()->BoundsOf(
        static_cast<uint32_t>(ColliderRegistry::IndexOf(collider)));
    EXPECT_TRUE(SameBits(keptBounds.min, bounds.min) && SameBits(keptBounds.max, bounds.max)) << "bounds";
}

// One scenario: make runs once before the first step, and change runs before every step, after the
// move. An empty change means that only the position varies.
struct SyncCase {
    const char* name;
    // Adds the collider to object (its transform already rotated and scaled) and returns it.
    std::function<ColliderBase*(GameObject& object)> make;
    // What changes between steps besides the position, at step `step` (nothing for most).
    std::function<void(GameObject& object, ColliderBase& collider, Transform* parent, int step)> change;
    bool underParent;
};

// The changes fall between plain moves on purpose. The box, for instance, turns at step 3, so
// steps 4 and 5 move a shape that had to be rebuilt and would expose stale axes.
const SyncCase kCases[] = {
    {"sphere, only moving", [](GameObject& o) -> ColliderBase* { return o.AddComponent<SphereCollider>(); },
     nullptr, false},
    {"box, rotated and scaled, then turned",
     [](GameObject& o) -> ColliderBase* {
         auto* box = o.AddComponent<BoxCollider>();
         box->center = {0.1f, 0.2f, -0.3f};
         box->size = {1.0f, 2.0f, 0.5f};
         return box;
     },
     [](GameObject& o, ColliderBase&, Transform*, int step) {
         if (step == 3) o.GetTransform()->SetLocalEulerAngles({0.0f, 75.0f, 10.0f});
     },
     false},
    {"capsule along z, then its height and scale change",
     [](GameObject& o) -> ColliderBase* {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->center = {0.0f, 0.5f, 0.0f};
         capsule->radius = 0.25f;
         capsule->height = 1.5f;
         capsule->direction = 2;
         return capsule;
     },
     [](GameObject& o, ColliderBase& c, Transform*, int step) {
         // Height is a plain field of the collider, so this change leaves no trace in the
         // transform: the step has to notice the collider's own values as well as its matrix.
         if (step == 2) static_cast<CapsuleCollider&>(c).height = 3.0f;
         if (step == 4) o.GetTransform()->SetLocalScale({2.0f, 1.0f, 0.5f});
     },
     false},
    {"box under a parent that turns while the child only moves",
     [](GameObject& o) -> ColliderBase* { return o.AddComponent<BoxCollider>(); },
     [](GameObject&, ColliderBase&, Transform* parent, int step) {
         // The child's own rotation never changes, yet its matrix turns with the parent, from 0
         // degrees at step 0 to 100 at step 5. Looking only at the child's local values would miss
         // it.
         parent->SetLocalEulerAngles({0.0f, 20.0f * static_cast<float>(step), 0.0f});
     },
     true},
    {"capsule that loses its parent and gets it back",
     [](GameObject& o) -> ColliderBase* { return o.AddComponent<CapsuleCollider>(); },
     [](GameObject& o, ColliderBase&, Transform* parent, int step) {
         // Steps 2 and 3 run without a parent; from step 4 the parent's rotation and its scale of
         // 1.5 apply again.
         if (step == 2) o.GetTransform()->SetParent(nullptr, true);
         if (step == 4) o.GetTransform()->SetParent(parent, false);
     },
     true},
};

class ShapeSync : public PhysicsTest::PhysicsFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(ShapeSync, KeptShapesAreTheShapesBuiltAfreshAfterEveryStep) {
    const SyncCase& c = GetParam();
    // Made for every case, even those that leave the object at the root, because change is always
    // handed its transform.
    GameObject* parentObject = world.CreateObject("Parent");
    parentObject->GetTransform()->SetPosition({1.0f, 0.0f, -2.0f});
    parentObject->GetTransform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    parentObject->GetTransform()->SetLocalScale(glm::vec3(1.5f));
    GameObject* object = world.CreateObject("Mover");
    // Parenting comes first, so the rotation and scale set below are local to the parent.
    if (c.underParent) object->GetTransform()->SetParent(parentObject->GetTransform(), false);
    object->GetTransform()->SetLocalEulerAngles({15.0f, 40.0f, 0.0f});
    object->GetTransform()->SetLocalScale({1.0f, 1.3f, 0.7f});
    ColliderBase* collider = c.make(*object);
    for (int step = 0; step < 6; ++step) {
        // Each position is computed from the step number, so step 3 gives about (1.11, 0.1, -5.7).
        // Such values are not exact in binary, which makes a shape shifted by differences likely
        // to stray in its last bits.
        object->GetTransform()->SetLocalPosition(
            {0.37f * static_cast<float>(step), 0.1f, -1.9f * static_cast<float>(step)});
        // Applied before Step, so a move and a change of another kind reach the same update
        // together.
        if (c.change) c.change(*object, *collider, parentObject->GetTransform(), step);
        Step();
        ExpectFresh(world, *collider, c.name + std::string(", step ") + std::to_string(step));
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapeSync, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SyncCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index stands in for the descriptive name, which appears in the
                             // failure trace instead.
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
