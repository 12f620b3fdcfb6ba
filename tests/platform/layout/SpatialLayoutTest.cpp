/*
 * Checks where SpatialLayout places the children of its object, in rows and in rings. Tests either
 * add children and run a frame or call ForceUpdate, then read local positions, or they ask
 * SlotPosition for a slot without any children. Positions are relative to the layout object, and a
 * slot depends on the number of children being arranged, so adding or removing one can move the
 * others.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/layout/SpatialLayout.h"

using namespace Platform;

namespace {

class LayoutFixture : public ::testing::Test {
protected:
    LayoutFixture() {
        world.Scenes().CreateScene("Main");
        layout = world.CreateObject("Layout")->AddComponent<SpatialLayout>();
    }
    // Parented to the layout, which makes it a member to arrange and its local position directly
    // comparable with a slot.
    GameObject* AddChild(const std::string& name) { return world.CreateObject(name, layout->GetTransform()); }
    glm::vec3 LocalOf(GameObject* child) const { return child->GetTransform()->LocalPosition(); }

    World world;
    HeadlessHost host{world, 0.1f};
    SpatialLayout* layout = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// x is the distance from the middle of the row times 2: three members stand at -2, 0 and 2, the
// remaining two at -1 and 1. Each further row adds -1 in z.
TEST_F(LayoutFixture, RowsAreCentredAndStepBack) {
    layout->Formation = SpatialLayout::Formations::Rows;
    layout->Columns = 3;
    layout->Spacing = {2, 0, -1};
    std::vector<GameObject*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(AddChild("M" + std::to_string(i)));
    host.RunFrames(1);
    ExpectNear(LocalOf(children[0]), {-2, 0, 0});
    ExpectNear(LocalOf(children[1]), {0, 0, 0});
    ExpectNear(LocalOf(children[2]), {2, 0, 0});
    // The short last row is centred on its own.
    ExpectNear(LocalOf(children[3]), {-1, 0, -1});
    ExpectNear(LocalOf(children[4]), {1, 0, -1});
}

TEST_F(LayoutFixture, RingsStartInTheCentreAndKeepSpacingOnEachRing) {
    layout->Formation = SpatialLayout::Formations::Rings;
    layout->RingSpacing = 1.0f;
    layout->Spacing = {1, 0, 0};
    // Ring 1 (radius 1) holds floor(2π) = 6 members.
    EXPECT_EQ(layout->SlotPosition(0, 8), glm::vec3(0));
    for (size_t i = 1; i <= 6; ++i)
        EXPECT_NEAR(glm::length(layout->SlotPosition(i, 8)), 1.0f, 1e-4f) << i;
    EXPECT_NEAR(glm::length(layout->SlotPosition(7, 8)), 2.0f, 1e-4f);
    // A partly filled outer ring spreads its members evenly: two members stand opposite.
    ExpectNear(layout->SlotPosition(1, 3), -layout->SlotPosition(2, 3));
}

TEST_F(LayoutFixture, ChildrenThatComeAndGoRearrangeTheRest) {
    layout->Formation = SpatialLayout::Formations::Rows;
    layout->Columns = 2;
    layout->Spacing = {1, 0, -1};
    GameObject* a = AddChild("A");
    host.RunFrames(1);
    ExpectNear(LocalOf(a), {0, 0, 0});
    GameObject* b = AddChild("B");
    host.RunFrames(1);
    ExpectNear(LocalOf(a), {-0.5f, 0, 0});
    ExpectNear(LocalOf(b), {0.5f, 0, 0});
    GameObject* c = AddChild("C");
    host.RunFrames(1);
    // The third child opens a second row and is centred there alone, so A and B keep their places.
    ExpectNear(LocalOf(c), {0, 0, -1});
    // B and C move up into the first row, taking the slots at -0.5 and 0.5.
    world.Destroy(a);
    host.RunFrames(1);
    ExpectNear(LocalOf(b), {-0.5f, 0, 0});
    ExpectNear(LocalOf(c), {0.5f, 0, 0});
    // An inactive child leaves its slot to the others.
    b->SetActive(false);
    host.RunFrames(1);
    ExpectNear(LocalOf(c), {0, 0, 0});
    EXPECT_EQ(layout->ArrangedCount(), 1u);
}

TEST_F(LayoutFixture, ForceUpdateArrangesAtOnceAndKeepsChildHeights) {
    layout->Formation = SpatialLayout::Formations::Rows;
    layout->Columns = 2;
    layout->Spacing = {1, 0, -1};
    GameObject* a = AddChild("A");
    GameObject* b = AddChild("B");
    // x and z are overwritten by the slot, while the height of 3 survives the update.
    b->GetTransform()->SetLocalPosition({7, 3, 7});  // mid-jump
    layout->ForceUpdate();
    ExpectNear(LocalOf(a), {-0.5f, 0, 0});
    ExpectNear(LocalOf(b), {0.5f, 3, 0});
}

TEST_F(LayoutFixture, MoveSpeedEasesChildrenToTheirSlots) {
    layout->Formation = SpatialLayout::Formations::Rows;
    layout->MoveSpeed = 5.0f;
    GameObject* a = AddChild("A");
    a->GetTransform()->SetLocalPosition({2, 0, 0});
    host.RunFrames(1);
    // 5 units per second for 0.1 s is a step of 0.5, from 2 to 1.5. The speed is constant and not
    // a share of the remaining way, so the child arrives after 4 frames and then stays.
    ExpectNear(LocalOf(a), {1.5f, 0, 0});
    host.RunFrames(10);
    ExpectNear(LocalOf(a), {0, 0, 0});
}

TEST_F(LayoutFixture, DegenerateRingSettingsStillPlaceEveryChild) {
    layout->Formation = SpatialLayout::Formations::Rings;
    // The results are dropped, as each call only has to return. NaN is listed separately because
    // it compares false with everything and would slip past a plain check for values of zero or
    // less.
    for (float ringSpacing : {0.0f, -1.0f, std::nanf("")}) {
        layout->RingSpacing = ringSpacing;
        for (size_t i = 0; i < 5; ++i)
            (void)layout->SlotPosition(i, 5);
    }
    layout->RingSpacing = -1.0f;
    // A spacing of -1 still puts the first ring at distance 1 from the centre.
    EXPECT_NEAR(glm::length(layout->SlotPosition(1, 3)), 1.0f, 1e-4f);
}
