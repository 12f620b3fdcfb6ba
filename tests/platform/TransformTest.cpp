// Placement in the hierarchy: local and world values, Euler angles, re-parenting, lookups by index
// and name, and component searches through children and ancestors.

#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/EngineTestSupport.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

class Transforms : public EngineFixture {
protected:
    // The world owns the created object and the reference is only borrowed. Repeated names are
    // fine, since the tests keep the returned reference and do not look objects up by these names.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return *world.CreateObject(name, parent)->GetTransform();
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Euler angles are the same rotation when they turn the axes the same way.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-4f);
}

struct EulerCase {
    glm::vec3 in;
    glm::vec3 readBack;  // in [0, 360)
};

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    // Inputs are wrapped into one turn: -90 reads back as 270, and 725 is two full turns plus 5,
    // so it reads back as 5.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}}, {{-30, 0, 0}, {330, 0, 0}}, {{0, 0, -1}, {0, 0, 359}},
        {{0, 360, 0}, {0, 0, 0}},     {{0, 725, 0}, {0, 5, 0}},   {{10, 190, 350}, {10, 190, 350}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y) + "," + std::to_string(c.in.z));
        Transform& t = Make("T");
        t.SetLocalEulerAngles(c.in);
        const glm::vec3 e = t.LocalEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Angles near 0 may read back as a hair under 360.
        for (int i = 0; i < 3; ++i) {
            // Measures the distance around the circle. If 359.999 is read where 0 is expected, d
            // is 359.999 and 360 - d is 0.001, which passes. A plain difference would fail.
            const float d = std::fmod(std::abs(e[i] - c.readBack[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 1e-2f) << "axis " << i << " read " << e[i];
        }
        ExpectSameRotation(Transform::EulerToQuat(e), t.LocalRotation());
    }
}

TEST_F(Transforms, EulerOrderIsRollThenPitchThenYaw) {
    // Right-handed: a yaw of 90 turns forward (-Z) to -X, a pitch of 90 turns it up (+Y).
    Transform& t = Make("T");
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {-1, 0, 0});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.Forward(), {0, 1, 0});
    // Roll turns about the forward axis, so the right vector moves up while forward stays as it
    // was.
    t.SetEulerAngles({0, 0, 90});
    ExpectNear(t.Right(), {0, 1, 0});
    ExpectNear(t.Forward(), {0, 0, -1});
    // Applied Z, then X, then Y.
    const glm::quat combined = Transform::EulerToQuat({30, 40, 50});
    // In a quaternion product the rightmost factor acts first, so this line reads backwards: roll,
    // then pitch, then yaw.
    const glm::quat stepwise = Transform::EulerToQuat({0, 40, 0}) * Transform::EulerToQuat({30, 0, 0}) *
                               Transform::EulerToQuat({0, 0, 50});
    ExpectSameRotation(combined, stepwise);
}

TEST_F(Transforms, WorldValuesComposeThroughTheHierarchy) {
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, -1});
    // The parent's yaw turns the local offset (0, 0, -1) into (-1, 0, 0), its scale doubles that
    // to -2, and its position adds 10, which gives 8.
    ExpectNear(child.Position(), {8, 0, 0});
    ExpectSameRotation(child.Rotation(), parent.Rotation());
    ExpectNear(child.LossyScale(), {2, 2, 2});
    child.SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). The yaw leaves the vertical axis alone and
    // the scale of 2 halves the offset to 2.5.
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    child.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Forward(), {0, 0, -1});
    // The child faces as the world does under a parent turned by 90, so its local yaw has to be
    // -90, which reads back as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, 1e-2f);
    // Moving the parent moves the child (the cached matrices follow).
    parent.SetPosition({0, 0, 0});
    // The local position is still (0, 2.5, 0). With the parent at the origin and a scale of 2 that
    // is a height of 5, and a stale matrix would still give the old x of 10.
    ExpectNear(child.Position(), {0, 5, 0});
    ExpectNear(child.TransformPoint({0, 0, -1}), child.Position() + glm::vec3(0, 0, -2));
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(parent.InverseTransformDirection(parent.TransformDirection({0, 0, -1})), {0, 0, -1});
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    Transform& a = Make("A");
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    // The scale differs along one axis, so keeping the world placement also means adjusting the
    // item's local scale. Otherwise its world scale would not stay at 1.
    a.SetLocalScale({2, 1, 1});
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
        Transform& item = Make("Item");
        item.SetPosition({1, 2, 3});
        item.SetEulerAngles({0, 10, 0});
        const glm::vec3 worldBefore = item.Position();
        const glm::quat rotationBefore = item.Rotation();
        item.SetParent(&a, keepWorld);
        EXPECT_EQ(item.Parent(), &a);
        if (keepWorld) {
            ExpectNear(item.Position(), worldBefore);
            ExpectSameRotation(item.Rotation(), rotationBefore);
            ExpectNear(item.LossyScale(), {1, 1, 1});
        } else {
            ExpectNear(item.LocalPosition(), {1, 2, 3});
            ExpectSameRotation(item.LocalRotation(), rotationBefore);
            ExpectNear(item.Position(), a.TransformPoint({1, 2, 3}));
        }
        // Detaching leaves the parent without children again, so the second pass starts from the
        // same state as the first.
        item.SetParent(nullptr, true);
        EXPECT_EQ(item.Parent(), nullptr);
        EXPECT_EQ(a.ChildCount(), 0u);
    }
}

TEST_F(Transforms, ParentingIntoOwnSubtreeIsRefused) {
    TestSupport::LogCapture log;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // Moving a node under its own grandchild would close a loop, and moving it under itself is the
    // shortest such loop. Both calls must leave the hierarchy as it was and log one error each.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Root(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
}

TEST_F(Transforms, ChildrenByIndexAndByNameOrPath) {
    Transform& root = Make("Root");
    Transform& first = Make("First", &root);
    Transform& second = Make("Second", &root);
    Transform& deep = Make("Deep", &second);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.GetChild(0), &first);
    EXPECT_EQ(root.GetChild(1), &second);
    EXPECT_EQ(root.GetChild(2), nullptr);
    EXPECT_EQ(root.Find("Second"), &second);
    EXPECT_EQ(root.Find("Second/Deep"), &deep);
    EXPECT_EQ(root.Find("Deep"), nullptr) << "a name finds direct children only";
    EXPECT_EQ(root.Find("Second/Nope"), nullptr);
    // An empty name finds nothing. In particular it does not return the transform the search
    // started from.
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_EQ(second.SiblingIndex(), 1u);
    // Moving a child to the front shifts the others back, so the sibling that was at index 0 is
    // now at index 1.
    second.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &second);
    EXPECT_EQ(first.SiblingIndex(), 1u);
}

TEST_F(Transforms, ComponentsAreFoundOnTheObjectItsChildrenAndItsAncestors) {
    GameObject* root = world.CreateObject("Root");
    GameObject* middle = world.CreateObject("Middle", root->GetTransform());
    GameObject* leaf = world.CreateObject("Leaf", middle->GetTransform());
    GameObject* hiddenChild = world.CreateObject("Hidden", root->GetTransform());
    auto* leafMarker = leaf->AddComponent<Marker>();
    auto* hiddenMarker = hiddenChild->AddComponent<Marker>();
    hiddenChild->SetActive(false);
    // Added after the markers further down, so finding it first below is due to the search order
    // and not to the order of creation.
    auto* rootMarker = root->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
    EXPECT_EQ(middle->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<Marker>(), leafMarker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker) << "the object itself comes first";
    // The root and leaf markers count. The marker on the inactive child makes a third only when
    // inactive objects are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(hiddenChild->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hiddenChild->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    world.Destroy(leafMarker);
    // With the leaf's own marker destroyed, the search climbs past the middle object, which has
    // none, to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(leafMarker->GetComponent<Marker>(), nullptr) << "a destroyed component is skipped at once";
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(), rootMarker)
        << "the inactive object itself is skipped";
    EXPECT_EQ(hiddenMarker->GetComponentInParent<Marker>(true), hiddenMarker);
    EXPECT_EQ(middle->GetTransform()->GetComponent<Transform>(), middle->GetTransform());
}

TEST_F(Transforms, LookAtFacesTheTarget) {
    Transform& t = Make("T");
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, 11});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(t.Position());  // no direction: unchanged
    ExpectNear(t.Forward(), {0, 0, 1});
}

TEST_F(Transforms, ReparentingAcrossScenesMovesTheSubtree) {
    Scene* other = world.Scenes().CreateScene("Other");
    world.Scenes().SetActiveScene(other);
    // New objects go into the active scene, so the switch before and after this line puts the host
    // in the second scene and the item in the main one.
    Transform& host_ = Make("Host");
    world.Scenes().SetActiveScene(mainScene);
    Transform& item = Make("Item");
    Transform& itemChild = Make("ItemChild", &item);
    item.SetParent(&host_);
    EXPECT_EQ(item.GetGameObject()->GetScene(), other);
    EXPECT_EQ(itemChild.GetGameObject()->GetScene(), other);
    // The child was created in the main scene and was not reparented itself. It goes away here
    // only because the move took the whole subtree along.
    world.Scenes().UnloadSceneNow(*other);
    EXPECT_FALSE(Ref<Transform>(&itemChild).Get() == &itemChild && itemChild.IsAlive());
}

// The cached world matrix of a root transform, read after each change in turn: a position-only move
// must keep up with the rotation and scale set before it, and every other change must rebuild it.
TEST_F(Transforms, CachedMatrixFollowsEveryKindOfChange) {
    Transform& t = Make("Mover");
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    // Builds the reference matrix from the local values as translation, rotation and scale,
    // without reading the cached matrix of the transform under test. For a child it multiplies by
    // the parent's matrix.
    auto expected = [&] {
        glm::mat4 local =
            glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
        local = glm::scale(local, t.LocalScale());
        return t.Parent() ? t.Parent()->LocalToWorld() * local : local;
    };
    // The order matters. Position-only moves come after a rotation, a scale, a parent change and a
    // LookAt, so each of them has to build on what was set just before. One step moves only the
    // parent, which must make the child's cached matrix out of date.
    const std::function<void()> steps[] = {
        [&] { t.SetLocalPosition({1, 2, 3}); },  [&] { t.SetLocalEulerAngles({10, 20, 30}); },
        [&] { t.SetLocalPosition({-1, 0, 4}); }, [&] { t.SetLocalScale({2, 0.5f, 3}); },
        [&] { t.SetLocalPosition({0, 0, -7}); }, [&] { t.SetRotation(Transform::EulerToQuat({0, 45, 0})); },
        [&] { t.SetPosition({3, 3, 3}); },       [&] { t.SetParent(&parent, false); },
        [&] { t.SetLocalPosition({1, 0, 0}); },  [&] { parent.SetLocalPosition({6, 1, 0}); },
        [&] { t.SetParent(nullptr, true); },     [&] { t.SetLocalPosition({2, 2, 2}); },
        [&] { t.LookAt({0, 0, -10}); },          [&] { t.SetLocalPosition({2, 2, 3}); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        const glm::mat4 want = expected();
        // Reading the matrix after each step refreshes the cache, so the next step starts from an
        // up-to-date one. Checking only at the end would let a single rebuild hide a change that
        // was missed.
        const glm::mat4& got = t.LocalToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                ASSERT_NEAR(got[c][r], want[c][r], 1e-4f) << "step " << i << " column " << c << " row " << r;
        // World rotation is checked on its own, since it could be wrong even when the matrix is
        // right.
        ExpectSameRotation(t.Rotation(),
                           t.Parent() ? t.Parent()->Rotation() * t.LocalRotation() : t.LocalRotation());
    }
}

}  // namespace
