// Offscreen renders checked at chosen pixels and regions (no golden images): the colours that must be
// where, not an exact picture. Skipped on machines without an EGL device.

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/RenderSettings.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace RenderTest;

namespace {

constexpr int32_t kW = 180, kH = 320;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        GR_REQUIRE_OFFSCREEN_GL();
        world.Scenes().CreateScene("Main");
        camera = AddCamera(world, {0, 0, 10}, {0, 0, 0});
        camera->backgroundColor = {0, 0, 0, 1};
        // Straight-on light so that faces toward the camera show their full colour.
        GameObject* sun = world.CreateObject("Sun");
        sun->GetTransform()->LookAt({0, 0, -1});
        sun->AddComponent<DirectionalLight>()->color = {1, 1, 1, 1};
        RenderSettings::ambientLight = {0, 0, 0, 1};
    }
    void TearDown() override { RenderSettings::Reset(); }
    World world;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, ColouredCubesLandWhereTheCameraLooks) {
    auto red = MakeMaterial({1, 0, 0});
    auto green = MakeMaterial({0, 1, 0});
    AddModel(world, "Cube", {red.get()}, {-1.2f, 0, 0});
    AddModel(world, "Cube", {green.get()}, {1.2f, 0, 0});
    const PixelImage image = RenderOffscreen(world, kW, kH);
    ASSERT_EQ(image.width, kW);
    const glm::vec4 left = RegionMean(image, kW / 2 - 45, kH / 2 - 5, kW / 2 - 35, kH / 2 + 5);
    const glm::vec4 right = RegionMean(image, kW / 2 + 35, kH / 2 - 5, kW / 2 + 45, kH / 2 + 5);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.g, 0.1f);
    EXPECT_GT(right.g, 0.9f);
    EXPECT_LT(right.r, 0.1f);
    // The middle between them and the corners show the background.
    EXPECT_LT(glm::length(glm::vec3(PixelAt(image, kW / 2, kH / 2))), 0.05f);
    EXPECT_LT(glm::length(glm::vec3(PixelAt(image, 2, 2))), 0.05f);
}

TEST_F(ScreenshotTest, ManyInstancesDrawInOneCallAndEachKeepsItsBlockColour) {
    auto white = MakeMaterial({1, 1, 1});
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 3; ++i)
        cubes.push_back(AddModel(world, "Cube", {white.get()}, {0, 2.0f - 2.0f * i, 0}));
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", {0, 0, 1, 1});
    cubes[2]->GetComponent<Renderer>()->SetPropertyBlock(block);
    const PixelImage image = RenderOffscreen(world, kW, kH);
    EXPECT_EQ(world.GetSystem<RenderSystem>()->LastFrame().drawCalls, 1u);
    const int32_t cx = kW / 2;
    const auto rowOf = [&](float worldY) {
        // Perspective at 60 degrees: 10 units away the view is 2 * 10 * tan(30) high.
        const float half = 10.0f * std::tan(glm::radians(30.0f));
        return static_cast<int32_t>((0.5f - worldY / (2.0f * half)) * kH);
    };
    EXPECT_GT(FractionNear(image, cx - 3, rowOf(2) - 3, cx + 3, rowOf(2) + 3, {1, 1, 1}, 0.1f), 0.9f);
    EXPECT_GT(FractionNear(image, cx - 3, rowOf(-2) - 3, cx + 3, rowOf(-2) + 3, {0, 0, 1}, 0.1f), 0.9f);
}

TEST_F(ScreenshotTest, LinearFogTurnsDistantObjectsToTheFogColour) {
    auto white = MakeMaterial({1, 1, 1});
    camera->farClipPlane = 500.0f;
    AddModel(world, "Cube", {white.get()}, {0, 0, -190}, glm::vec3(40.0f));
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 1, 1};
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 100.0f;
    PixelImage image = RenderOffscreen(world, kW, kH);
    EXPECT_GT(FractionNear(image, kW / 2 - 4, kH / 2 - 4, kW / 2 + 4, kH / 2 + 4, {1, 0, 1}, 0.05f), 0.95f);
    RenderSettings::fog = false;
    image = RenderOffscreen(world, kW, kH);
    EXPECT_GT(FractionNear(image, kW / 2 - 4, kH / 2 - 4, kW / 2 + 4, kH / 2 + 4, {1, 1, 1}, 0.05f), 0.95f);
}

TEST_F(ScreenshotTest, FogOnALongGroundFadesOnlyItsFarEnd) {
    // One quad 400 units long under the camera, as a track is: its corners are far away, but the
    // ground just ahead of the camera is near and must keep its own colour.
    auto ground = MakeMaterial({0, 1, 0});
    GameObject* quad = AddModel(world, "Quad", {ground.get()}, {0, 0, -150}, {60.0f, 400.0f, 1.0f});
    quad->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    camera->GetTransform()->SetPosition({0, 6, 0});
    camera->GetTransform()->LookAt({0, 0, -12});
    camera->farClipPlane = 500.0f;
    RenderSettings::ambientLight = {1, 1, 1, 1};  // the sun grazes the ground: light it evenly
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 1, 1};
    RenderSettings::fogStartDistance = 25.0f;
    RenderSettings::fogEndDistance = 110.0f;
    const PixelImage image = RenderOffscreen(world, kW, kH);
    // The lower quarter looks at ground less than 12 units away: no fog at all.
    EXPECT_GT(FractionNear(image, 20, kH * 3 / 4, kW - 20, kH - 5, {0, 1, 0}, 0.05f), 0.95f);
    // Near the horizon, over 110 units away, the ground has turned to the fog colour.
    float farthestFog = 0.0f;
    for (int32_t y = 0; y < kH / 2; ++y)
        farthestFog = std::max(farthestFog, FractionNear(image, 20, y, kW - 20, y + 1, {1, 0, 1}, 0.1f));
    EXPECT_GT(farthestFog, 0.9f);
}

// A world label facing the camera, `size` points high, at `position`.
TextLabel* AddWorldLabel(World& world, const glm::vec3& position, const Color& color, float size = 200.0f) {
    GameObject* object = world.CreateObject("Label");
    object->GetTransform()->SetPosition(position);
    auto* label = object->AddComponent<TextLabel>();
    label->text = "WWW";
    label->fontSize = size;
    label->color = color;
    label->bold = true;
    return label;
}

TEST_F(ScreenshotTest, AWorldLabelBehindATranslucentPanelIsHiddenByIt) {
    // A gate's see-through panel with the next gate's caption 8 units behind it.
    auto panel = MakeMaterial({0, 0, 1});
    panel->color.a = 0.55f;
    AddModel(world, "Quad", {panel.get()}, {0, 0, 0}, {12.0f, 12.0f, 1.0f});
    TextLabel* caption = AddWorldLabel(world, {0, 0, -8}, {1, 1, 0, 1}, 300.0f);
    PixelImage image = RenderOffscreen(world, kW, kH);
    const auto yellowish = [&] {
        return FractionNear(image, kW / 2 - 50, kH / 2 - 20, kW / 2 + 50, kH / 2 + 20, {1, 1, 0}, 0.35f);
    };
    EXPECT_LT(yellowish(), 0.01f) << "the caption shows through the panel in front of it";
    // Moved in front of the panel, the same label is seen.
    caption->GetTransform()->SetPosition({0, 0, 2});
    image = RenderOffscreen(world, kW, kH);
    EXPECT_GT(yellowish(), 0.1f);
}

TEST_F(ScreenshotTest, ANearerWorldLabelIsDrawnOverAFartherOne) {
    // Made near first, so that drawing in the order of the objects would put the far one on top.
    AddWorldLabel(world, {0, 0, 0}, {0, 1, 0, 1});
    AddWorldLabel(world, {0, 0, -3}, {1, 0, 0, 1}, 260.0f);
    const PixelImage image = RenderOffscreen(world, kW, kH);
    const int32_t x0 = kW / 2 - 60, y0 = kH / 2 - 20, x1 = kW / 2 + 60, y1 = kH / 2 + 20;
    EXPECT_GT(FractionNear(image, x0, y0, x1, y1, {0, 1, 0}, 0.2f), 0.2f);
    EXPECT_GT(FractionNear(image, x0, y0, x1, y1, {0, 1, 0}, 0.2f),
              2.0f * FractionNear(image, x0, y0, x1, y1, {1, 0, 0}, 0.2f));
}

TEST_F(ScreenshotTest, AWorldLabelSeenFromBehindIsNotDrawnMirrored) {
    TextLabel* label = AddWorldLabel(world, {0, 0, 0}, {1, 1, 0, 1});
    const auto yellowish = [&](const PixelImage& image) {
        return FractionNear(image, kW / 2 - 60, kH / 2 - 20, kW / 2 + 60, kH / 2 + 20, {1, 1, 0}, 0.2f);
    };
    EXPECT_GT(yellowish(RenderOffscreen(world, kW, kH)), 0.1f);
    label->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_LT(yellowish(RenderOffscreen(world, kW, kH)), 0.01f);
}

TEST_F(ScreenshotTest, WorldBendPullsFarGeometryDown) {
    auto white = MakeMaterial({1, 1, 1});
    AddModel(world, "Cube", {white.get()}, {0, 0, -20}, glm::vec3(3.0f));
    const PixelImage straight = RenderOffscreen(world, kW, kH);
    world.CreateObject("Bend")->AddComponent<WorldBend>()->curvatureY = 0.004f;
    const PixelImage bent = RenderOffscreen(world, kW, kH);
    // Straight: the cube covers the centre. Bent by 0.004 * 30^2 = 3.6 units, a tenth of the view's
    // height 30 units away: it has sunk below the centre.
    const int32_t sunk = kH / 2 + kH / 10;
    EXPECT_GT(PixelAt(straight, kW / 2, kH / 2).r, 0.5f);
    EXPECT_LT(PixelAt(straight, kW / 2, sunk).r, 0.1f);
    EXPECT_LT(PixelAt(bent, kW / 2, kH / 2).r, 0.1f);
    EXPECT_GT(PixelAt(bent, kW / 2, sunk).r, 0.5f);
}

TEST_F(ScreenshotTest, OverlayCanvasDrawsImagesAndTextOverTheScene) {
    auto red = MakeMaterial({1, 0, 0});
    AddModel(world, "Cube", {red.get()}, {0, 0, 0}, glm::vec3(10.0f));  // fills the view
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* panel = world.CreateObject("Panel", canvasObject->GetTransform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.25f};  // the bottom quarter
    rect->sizeDelta = {0, 0};
    panel->AddComponent<Image>()->color = {0, 0, 1, 1};
    GameObject* caption = world.CreateObject("Caption", canvasObject->GetTransform());
    auto* captionRect = caption->AddComponent<RectTransform>();
    captionRect->sizeDelta = {kW, 80};
    auto* label = caption->AddComponent<TextLabel>();
    label->text = "WWW";
    label->fontSize = 60.0f;
    label->color = {1, 1, 0, 1};
    const PixelImage image = RenderOffscreen(world, kW, kH);
    EXPECT_GT(FractionNear(image, 10, kH - 30, kW - 10, kH - 10, {0, 0, 1}, 0.05f), 0.99f);
    EXPECT_GT(FractionNear(image, 10, 10, kW - 10, 40, {1, 0, 0}, 0.05f), 0.99f);
    // The text: some yellow around the centre, the red scene elsewhere in that row band.
    EXPECT_GT(FractionNear(image, kW / 2 - 40, kH / 2 - 15, kW / 2 + 40, kH / 2 + 15, {1, 1, 0}, 0.1f), 0.2f);
}

}  // namespace
