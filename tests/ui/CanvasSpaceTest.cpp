// Interface elements in the world: rectangles laid out for the device screen, transforms lined up
// with them through the root canvas's own placement, and moves that keep the two together.

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "ui/CanvasSpace.h"
#include "ui/RewardUiWorld.h"

namespace CanvasSpace = Corvane::UI::CanvasSpace;

namespace {

// A 720 x 1600 phone against the 1080 x 1920 layout, matching width: the canvas is 1080 x 2400
// units. The root canvas stands at x = 5 and is scaled by 0.1, so ten canvas units make a world unit.
class CanvasSpaceTest : public RewardUiTest::RewardUiWorld {
protected:
    CanvasSpaceTest() {
        application->SetScreen({720, 1600, 320.0f});
        canvas = world->CreateObject("Canvas");
        canvas->GetTransform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
        canvas->GetTransform()->SetLocalScale(glm::vec3(0.1f));
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        // A bar in the top-right corner, an icon at its left end, and a free element in the middle.
        bar = Element("Bar", canvas, {-40, -60}, {380, 120});
        auto* barRect = bar->GetComponent<Platform::RectTransform>();
        barRect->anchorMin = barRect->anchorMax = barRect->pivot = {1.0f, 1.0f};
        icon = Element("Icon", bar, {60, 0}, {96, 96});
        auto* iconRect = icon->GetComponent<Platform::RectTransform>();
        iconRect->anchorMin = iconRect->anchorMax = {0.0f, 0.5f};
        free = Element("Free", canvas, {0, 0}, {90, 90});
    }

    static void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    Platform::GameObject* canvas = nullptr;
    Platform::GameObject* bar = nullptr;
    Platform::GameObject* icon = nullptr;
    Platform::GameObject* free = nullptr;
};

TEST_F(CanvasSpaceTest, RectanglesAreLaidOutForTheDeviceScreen) {
    Platform::UiRect rect;
    ASSERT_TRUE(CanvasSpace::RectOf(*bar, rect));
    EXPECT_FLOAT_EQ(rect.max.x, 1040.0f);
    EXPECT_FLOAT_EQ(rect.max.y, 2340.0f) << "2400 units high, 60 below the top";
    EXPECT_FLOAT_EQ(rect.min.x, 660.0f);
    ASSERT_TRUE(CanvasSpace::RectOf(*icon, rect));
    EXPECT_FLOAT_EQ(rect.Center().x, 720.0f);
    EXPECT_FLOAT_EQ(rect.Center().y, 2280.0f);

    Platform::GameObject* loose = world->CreateObject("Loose");
    EXPECT_FALSE(CanvasSpace::RectOf(*loose, rect)) << "an object on no canvas has no rectangle";
}

TEST_F(CanvasSpaceTest, AligningPutsEveryTransformAtItsElementsPivotAndLeavesTheCanvasWhereItIs) {
    CanvasSpace::AlignTransforms(*canvas);
    ExpectNear(canvas->GetTransform()->Position(), {5.0f, 0.0f, 0.0f});
    ExpectNear(bar->GetTransform()->Position(), {5.0f + 104.0f, 234.0f, 0.0f});
    ExpectNear(icon->GetTransform()->Position(), {5.0f + 72.0f, 228.0f, 0.0f});
    ExpectNear(free->GetTransform()->Position(), {5.0f + 54.0f, 120.0f, 0.0f});
}

TEST_F(CanvasSpaceTest, AMoveTakesTheElementAlongToTheSamePoint) {
    CanvasSpace::AlignTransforms(*canvas);
    // To the icon's world point, as a coin flies into the balance.
    const glm::vec3 target = icon->GetTransform()->Position();
    CanvasSpace::MoveTo(*free->GetTransform(), target);
    ExpectNear(free->GetTransform()->Position(), target);
    Platform::UiRect freeRect, iconRect;
    ASSERT_TRUE(CanvasSpace::RectOf(*free, freeRect));
    ASSERT_TRUE(CanvasSpace::RectOf(*icon, iconRect));
    EXPECT_NEAR(freeRect.Center().x, iconRect.Center().x, 1e-2f);
    EXPECT_NEAR(freeRect.Center().y, iconRect.Center().y, 1e-2f);

    // A child of a moved element keeps its place relative to it, in the world and on the canvas.
    CanvasSpace::MoveTo(*bar->GetTransform(),
                        bar->GetTransform()->Position() + glm::vec3(-10.0f, -20.0f, 0.0f));
    ASSERT_TRUE(CanvasSpace::RectOf(*icon, iconRect));
    EXPECT_NEAR(iconRect.Center().x, 620.0f, 1e-2f);
    EXPECT_NEAR(iconRect.Center().y, 2080.0f, 1e-2f);
    ExpectNear(icon->GetTransform()->Position(), {5.0f + 62.0f, 208.0f, 0.0f});
}

}  // namespace
