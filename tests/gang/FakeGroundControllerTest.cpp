// Multiplier platforms: the resting colour through a property block, the caption and the deferred
// colour of ChangeColor, and the one-second selection sweep that ends on the gradient's end colour.

#include <gtest/gtest.h>

#include "gang/FakeGroundController.h"
#include "platform/AssetDatabase.h"
#include "platform/GameObject.h"
#include "platform/HeadlessHost.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

using Platform::Color;

// Holds one platform with a renderer, a shared material and a caption, and reads back the colour
// that the platform writes into the renderer's property block. Enabling puts the resting colour
// there, Select runs the gradient over it in game time, and the next enabling brings the resting
// colour back. The material has its own colour, which the tests expect to stay as it was.
class FakeGroundControllerTest : public ::testing::Test {
protected:
    FakeGroundControllerTest() {
        world.Scenes().CreateScene("Level");
        Platform::GameObject* object = world.CreateObject("X3");
        // Built inactive so that the platform is first enabled by the SetActive at the end, when
        // its renderer and colours are set. Enabled earlier, it would have no resting colour of
        // the test's to show.
        object->SetActive(false);
        renderer = object->AddComponent<Platform::Renderer>();
        material = world.Assets().Create<Platform::Material>("Platform");
        material->color = kShared;
        renderer->materials = {material};
        caption = world.CreateObject("Caption", object->GetTransform())->AddComponent<Platform::TextLabel>();
        caption->text = "X3";
        platform = object->AddComponent<FakeGroundController>();
        platform->GraphicsRenderer = renderer;
        platform->MultiplyText = caption;
        platform->RuntimeColor = kRest;
        platform->SelectionColorGradient.colorKeys = {{kFrom, 0.0f}, {kMid, 0.5f}, {kTo, 1.0f}};
        object->SetActive(true);
    }

    Color Shown() const { return renderer->PropertyBlock().GetColor(FakeGroundController::kColorProperty); }

    // All five colours differ, so a colour read back tells whether it came from the material, the
    // resting colour or a gradient key.
    static constexpr Color kShared{0.3f, 0.3f, 0.3f, 1.0f};
    static constexpr Color kRest{0.2f, 0.4f, 0.9f, 1.0f};
    static constexpr Color kFrom{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kMid{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color kTo{0.0f, 1.0f, 0.0f, 1.0f};

    Platform::World world;
    Platform::HeadlessHost host{world, 0.02f};
    Platform::Renderer* renderer = nullptr;
    Platform::Material* material = nullptr;
    Platform::TextLabel* caption = nullptr;
    FakeGroundController* platform = nullptr;
};

TEST_F(FakeGroundControllerTest, EnablingShowsTheRestingColourWithoutTouchingTheMaterial) {
    EXPECT_EQ(Shown(), kRest);
    EXPECT_EQ(material->color, kShared);
}

TEST_F(FakeGroundControllerTest, ChangeColorSetsTheCaptionAtOnceAndTheColourAtTheNextEnabling) {
    const Color newRest{0.9f, 0.1f, 0.1f, 1.0f};
    platform->ChangeColor(newRest, 7);
    EXPECT_EQ(caption->text, "X7");
    EXPECT_EQ(Shown(), kRest);
    // Toggling the component alone is enough to apply the stored colour; the object stays active.
    platform->SetEnabled(false);
    platform->SetEnabled(true);
    EXPECT_EQ(Shown(), newRest);
    platform->ChangeColor(newRest, -2);
    EXPECT_EQ(caption->text, "X-2");
}

TEST_F(FakeGroundControllerTest, ASelectionSweepsThroughTheGradientAndStaysAtItsEnd) {
    platform->Select();
    EXPECT_EQ(Shown(), kFrom);  // the start colour at once
    host.RunFrames(25);         // half a second
    const Color halfway = Shown();
    EXPECT_NE(halfway, kFrom);
    EXPECT_NE(halfway, kTo);
    // 25 + 40 frames of 0.02 s make 1.3 s, past the one-second sweep. The 50 frames after that
    // check that the end colour is held.
    host.RunFrames(40);
    EXPECT_EQ(Shown(), kTo);
    host.RunFrames(50);
    EXPECT_EQ(Shown(), kTo);
    EXPECT_EQ(material->color, kShared);
}

TEST_F(FakeGroundControllerTest, ATimeStepPastTheEndStillEndsOnTheEndColour) {
    // With 0.3 s steps no step falls on exactly 1 s: the sweep goes from 0.9 to 1.2, so the end
    // colour is reached only if the overshoot is clamped.
    Platform::Time::SetFixedDeltaTime(0.3f);
    platform->Select();
    for (int i = 0; i < 10; ++i)
        host.RunFrames(15);  // 0.3 s per step: 0.3, 0.6, 0.9, 1.2
    EXPECT_EQ(Shown(), kTo);
}

TEST_F(FakeGroundControllerTest, ReEnablingReplacesTheSelectionColour) {
    platform->Select();
    host.RunFrames(60);
    ASSERT_EQ(Shown(), kTo);
    platform->GetGameObject()->SetActive(false);
    platform->GetGameObject()->SetActive(true);
    EXPECT_EQ(Shown(), kRest);
}

TEST_F(FakeGroundControllerTest, WithoutARendererNothingIsShownAndNothingFails) {
    // The references are cleared after the constructor enabled the platform, so the block already
    // holds the resting colour. The last check reads it through the fixture's own renderer pointer
    // and shows that none of the calls wrote to it.
    platform->GraphicsRenderer = nullptr;
    platform->MultiplyText = nullptr;
    platform->SetColor();
    platform->ChangeColor(kTo, 2);
    platform->Select();
    host.RunFrames(60);
    EXPECT_EQ(Shown(), kRest);
}

}  // namespace
