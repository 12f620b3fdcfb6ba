// Interface layout and touch routing, headless: the render system builds the interface pass without a
// GPU, which records the rectangles touches are routed by.

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

using namespace Platform;

namespace {

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangle) {
    const UiRect parent{{0, 0}, {1000, 2000}};
    RectTransform fixed;  // centred anchor, 100 x 100
    // The anchor is the parent's centre (500, 1000). The offset puts the pivot at (510, 980), and
    // half the size, 50, is taken off each axis to reach the minimum corner.
    fixed.anchoredPosition = {10, -20};
    EXPECT_EQ(fixed.RectIn(parent).min, glm::vec2(460, 930));
    RectTransform corner;
    corner.anchorMin = corner.anchorMax = {1, 1};
    // With anchor and pivot both at the maximum corner, the rectangle grows inwards from (1000,
    // 2000).
    corner.pivot = {1, 1};
    corner.sizeDelta = {200, 50};
    EXPECT_EQ(corner.RectIn(parent).min, glm::vec2(800, 1950));
    EXPECT_EQ(corner.RectIn(parent).max, glm::vec2(1000, 2000));
    RectTransform stretched;
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 0.5f};
    // When the anchors are apart, sizeDelta is added to the span between them: 1000 - 100 = 900
    // wide, and the full 1000 high.
    stretched.sizeDelta = {-100, 0};  // 50 in from each side
    EXPECT_EQ(stretched.RectIn(parent).min, glm::vec2(50, 0));
    EXPECT_EQ(stretched.RectIn(parent).max, glm::vec2(950, 1000));
}

TEST(CanvasScaler, MatchesWidthHeightOrABlend) {
    CanvasScaler scaler;  // reference 1080 x 1920
    // A match of 0 uses width / 1080 and 1 uses height / 1920. In the last case the ratios are 2
    // and 1, and the halfway blend is their geometric mean, about 1.414, not the average 1.5.
    struct Case {
        float match, width, height, expected;
    } cases[] = {
        {0.0f, 540, 960, 0.5f},
        {1.0f, 540, 960, 0.5f},
        {0.0f, 1080, 2400, 1.0f},
        {1.0f, 1080, 2400, 1.25f},
        {0.5f, 2160, 1920, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-5f)
            << c.match << " " << c.width << "x" << c.height;
    }
}

// Builds a world with one canvas for the touch tests. A test adds its objects, runs a frame so
// that their screen rectangles are recorded, and only then sends touches.
class UiRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // Touch routing state is global, so it is cleared before and after each test to keep one
        // test from affecting the next.
        UiEvents::Reset();
        world.Scenes().CreateScene("Main");
        auto& system = static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>(false)));
        system.SetTargetSize(540, 960);
        GameObject* canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();  // 1080 x 1920 reference: half scale here
        canvas = canvasObject->GetTransform();
    }
    void TearDown() override { UiEvents::Reset(); }

    // Position and size are in canvas units, which come out at half as many pixels here. The Image
    // gives the button a surface that touches can hit and whose tint it changes.
    Button* AddButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        GameObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    // Coordinates are in pixels with y growing upwards. The touch is handled at once, against the
    // rectangles of the latest frame.
    void Touch(int64_t id, PointerPhase phase, glm::vec2 pixels) {
        UiEvents::Dispatch({id, phase, pixels, false});
    }
    // The host is temporary, since the state worth keeping lives in the world. Call this again
    // after a layout change, before touching.
    void Frame() { HeadlessHost(world).RunFrames(1); }

    World world;
    Transform* canvas = nullptr;
};

TEST_F(UiRouting, ATapClicksTheTopMostButtonUnderTheFingerOnly) {
    int below = 0, above = 0;
    Button* back = AddButton("Back", canvas, {0, 0}, {400, 400});
    Button* front = AddButton("Front", canvas, {0, 0}, {200, 200});  // drawn later: on top
    // The handlers refer to local counters while the buttons belong to the fixture's world, which
    // outlives the test body. Scoped connections keep the handlers from outliving the counters.
    ScopedConnection a(back->onClick, back->onClick.Connect([&] { ++below; }));
    ScopedConnection b(front->onClick, front->onClick.Connect([&] { ++above; }));
    Frame();
    // Canvas 1080 x 1920 on 540 x 960 pixels: the centre is at (270, 480); the front button spans 100 px.
    Touch(1, PointerPhase::Began, {270, 480});
    EXPECT_EQ(front->CurrentState(), SelectionState::Pressed);
    // A release 2 px away still clicks, because it ends on the button where it began.
    Touch(1, PointerPhase::Ended, {272, 478});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // x = 350 lies beyond the front button, which spans 220 to 320, but within the back one, which
    // spans 170 to 370.
    Touch(2, PointerPhase::Began, {270 + 80, 480});  // outside the front one, inside the back one
    Touch(2, PointerPhase::Ended, {270 + 80, 480});
    EXPECT_EQ(below, 1);
}

TEST_F(UiRouting, ReleasingOutsideOrWhileNotInteractableDoesNotClick) {
    int clicks = 0;
    Button* button = AddButton("Play", canvas, {0, 0}, {200, 200});
    ScopedConnection c(button->onClick, button->onClick.Connect([&] { ++clicks; }));
    Frame();
    Touch(1, PointerPhase::Began, {270, 480});
    // The finger leaves the button, which covers 220 to 320 in x, before lifting, so the press is
    // abandoned and the state returns to Normal.
    Touch(1, PointerPhase::Moved, {500, 900});
    Touch(1, PointerPhase::Ended, {500, 900});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    // No frame runs between this and the next touch, so the change must take effect straight away.
    button->SetInteractable(false);
    Touch(2, PointerPhase::Began, {270, 480});
    Touch(2, PointerPhase::Ended, {270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
}

TEST_F(UiRouting, StateColoursCrossFadeOnTheTargetGraphic) {
    Button* button = AddButton("Play", canvas, {0, 0}, {200, 200});
    button->colors.pressedColor = {0, 0, 0, 1};
    button->colors.fadeDuration = 0.1f;
    auto* image = button->GetComponent<Image>();
    Frame();
    Touch(1, PointerPhase::Began, {270, 480});
    EXPECT_EQ(image->tint, Color(1, 1, 1, 1));  // the fade starts from the normal colour
    // A new host with a chosen step advances the same world. 0.05 s of a 0.1 s fade from white to
    // black leaves 0.5.
    HeadlessHost(world, 0.05f).RunFrames(1);
    EXPECT_NEAR(image->tint.r, 0.5f, 0.02f);
    // The total is now 0.15 s, past the end of the fade. The exact comparison shows that the
    // colour stops at the target without overshooting.
    HeadlessHost(world, 0.05f).RunFrames(2);
    EXPECT_EQ(image->tint, Color(0, 0, 0, 1));
}

TEST_F(UiRouting, ImagesThatIgnoreTouchesLetThemThrough) {
    int clicks = 0;
    Button* button = AddButton("Play", canvas, {0, 0}, {200, 200});
    ScopedConnection c(button->onClick, button->onClick.Connect([&] { ++clicks; }));
    // Created after the button and therefore drawn over it. At 300 px wide it covers the touched
    // point, so only raycastTarget lets the touch through.
    GameObject* overlay = world.CreateObject("Glow", canvas);
    overlay->AddComponent<RectTransform>()->sizeDelta = {600, 600};
    overlay->AddComponent<Image>()->raycastTarget = false;
    Frame();
    Touch(1, PointerPhase::Began, {270, 480});
    Touch(1, PointerPhase::Ended, {270, 480});
    EXPECT_EQ(clicks, 1);
    // The canvas covers this corner but has no Image, and neither the button nor the overlay
    // reaches it, so nothing is hit.
    EXPECT_TRUE(UiEvents::Raycast({5, 5}) == nullptr);
}

TEST_F(UiRouting, GridLayoutPlacesChildrenInRowsAndSliderFollowsTheFinger) {
    GameObject* gridObject = world.CreateObject("Grid", canvas);
    auto* gridRect = gridObject->AddComponent<RectTransform>();
    gridRect->sizeDelta = {600, 600};
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    // Two cells per row, so the third child starts the second row.
    grid->constraintCount = 2;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(world.CreateObject("Cell", gridObject->GetTransform()));
        cells.back()->AddComponent<RectTransform>();
        cells.back()->AddComponent<Image>();
    }
    GameObject* sliderObject = world.CreateObject("Slider", canvas);
    auto* sliderRect = sliderObject->AddComponent<RectTransform>();
    // The centre is at canvas y 960 - 700 = 260, well below the grid, so the two do not compete
    // for touches.
    sliderRect->anchoredPosition = {0, -700};
    sliderRect->sizeDelta = {800, 80};
    sliderObject->AddComponent<Image>();
    auto* slider = sliderObject->AddComponent<Slider>();
    // Lies outside the slider's range, so a handler that never ran would be noticed.
    float seen = -1.0f;
    ScopedConnection c(slider->onValueChanged, slider->onValueChanged.Connect([&](float v) { seen = v; }));
    Frame();
    UiRect r0, r1, r2;
    // Stops the test if a cell has no recorded rectangle, as the checks below would then mean
    // nothing.
    ASSERT_TRUE(UiEvents::ScreenRectOf(*cells[0], r0));
    ASSERT_TRUE(UiEvents::ScreenRectOf(*cells[1], r1));
    ASSERT_TRUE(UiEvents::ScreenRectOf(*cells[2], r2));
    // Grid top-left at canvas (240, 1260) = pixels (120, 630); cells are 100 x 50 px with 5 / 10 px gaps.
    EXPECT_NEAR(r0.min.x, 120.0f, 1e-3f);
    EXPECT_NEAR(r0.max.y, 630.0f, 1e-3f);
    // One cell and one gap to the right: 120 + 100 + 5 = 225.
    EXPECT_NEAR(r1.min.x, 225.0f, 1e-3f);
    EXPECT_NEAR(r2.min.x, 120.0f, 1e-3f);
    // One row down is a cell height plus a gap, 50 + 10 = 60 px, subtracted because y grows
    // upwards.
    EXPECT_NEAR(r2.max.y, 630.0f - 60.0f, 1e-3f);
    // The slider spans 400 px from x = 70; a touch a quarter along sets a quarter of the range.
    UiRect s;
    ASSERT_TRUE(UiEvents::ScreenRectOf(*sliderObject, s));
    // 100 of 400 px is 0.25. The press alone sets the value, without any movement.
    Touch(1, PointerPhase::Began, {s.min.x + 100.0f, s.Center().y});
    EXPECT_NEAR(seen, 0.25f, 1e-4f);
    // The finger is now 50 px past the right edge. The slider keeps following the touch that began
    // on it and holds the value at its maximum.
    Touch(1, PointerPhase::Moved, {s.max.x + 50.0f, s.Center().y});
    EXPECT_EQ(slider->Value(), 1.0f);
    Touch(1, PointerPhase::Ended, {s.max.x, s.Center().y});
}

}  // namespace
