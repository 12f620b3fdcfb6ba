// The shipped screens as the player sees them: headless renders of the tap-to-play, in-game and failed
// screens, checked at the places where their buttons and bars are laid out (a 1080 x 1920 layout drawn
// at 540 x 960), and a touch at the play button's place, routed as a finger's would be, that starts
// the level. Skipped on machines without an offscreen GL device.

#include <gtest/gtest.h>

#include "InterfaceShots.h"
#include "flow/GameFlowFixture.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/UiEvents.h"
#include "ui/FailedScreen.h"
#include "ui/GameScreen.h"
#include "ui/TapToPlayScreen.h"

namespace {

using FlowTest::GameFlow;
using FlowTest::GameState;
using RenderTest::FractionNear;
using RenderTest::PixelImage;
using RenderTest::RenderOffscreen;

using InterfaceShots::kH;
using InterfaceShots::kScale;
using InterfaceShots::kW;

// A square of the image around a layout point (layout units, bottom-left origin).
struct Probe {
    int32_t x0, y0, x1, y1;
};
Probe Around(float layoutX, float layoutY, int32_t half = 8) {
    const auto x = static_cast<int32_t>(layoutX * kScale);
    const auto y = static_cast<int32_t>(static_cast<float>(kH) - layoutY * kScale);
    return {x - half, y - half, x + half, y + half};
}
float Near(const PixelImage& image, const Probe& p, const glm::vec3& color, float tolerance = 0.08f) {
    return FractionNear(image, p.x0, p.y0, p.x1, p.y1, color, tolerance);
}

const glm::vec3 kPlayGreen{0.18f, 0.76f, 0.33f};
const glm::vec3 kRetryOrange{1.0f, 0.56f, 0.16f};
const glm::vec3 kCoinYellow{1.0f, 0.82f, 0.2f};
const glm::vec3 kSwitchBlue{0.2f, 0.5f, 0.95f};
// Left part of the wide buttons at the lower middle (x 240..840, y 725..915), clear of their labels.
const Probe kButtonFace = Around(300, 820);
// The coin bar's icon (centre x 96, y 1750), left of its "$" mark.
const Probe kCoinIcon = Around(72, 1750, 4);

class ScreensScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        GR_REQUIRE_OFFSCREEN_GL();
        Platform::UiEvents::Reset();
        ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
        flow.host->RunFrames(100);  // the splash hides a second after the set-up and fades for 0.4 s
    }
    void TearDown() override { Platform::UiEvents::Reset(); }
    PixelImage Render() { return RenderOffscreen(*flow.world, kW, kH); }
    void Touch(float layoutX, float layoutY) { InterfaceShots::Tap(layoutX, layoutY); }

    GameFlow flow;
};

TEST_F(ScreensScreenshot, TapToPlayShowsItsPlayButtonAndCoinBarAndATouchThereStartsTheLevel) {
    PixelImage image = Render();
    EXPECT_GT(Near(image, kButtonFace, kPlayGreen), 0.9f) << "the play button";
    EXPECT_GT(Near(image, kCoinIcon, kCoinYellow), 0.9f) << "the coin icon of the coin bar";

    Touch(540, 820);
    EXPECT_TRUE(flow.ActionOf<Corvane::LevelLoop::ActionWaitTapToPlay>("WaitTapToPlay")->m_IsTapToPlayPassed);
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
    // The player wait covers the screen: a touch anywhere starts play.
    Render();
    Touch(200, 1200);
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
}

TEST_F(ScreensScreenshot, TheHudShowsItsBarsAndNoLevelButtons) {
    flow.Tap();
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
    flow.host->RunFrames(20);  // past the screen's short pop-in
    PixelImage image = Render();
    ASSERT_TRUE(Corvane::UI::GameScreen::Instance()->IsShown());
    EXPECT_GT(Near(image, kCoinIcon, kCoinYellow), 0.9f) << "the level's coin bar";
    EXPECT_LT(Near(image, kButtonFace, kPlayGreen), 0.1f) << "no play button during play";
    EXPECT_LT(Near(image, kButtonFace, kRetryOrange), 0.1f);
}

TEST_F(ScreensScreenshot, TheFailedScreenShowsItsRetryButtonAndATouchThereRestarts) {
    flow.Tap();
    flow.Game().m_IsPlayerAct = true;
    ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
    flow.Game().FailLevel();
    ASSERT_TRUE(flow.RunUntilState(GameState::Failed));
    flow.host->RunFrames(20);
    PixelImage image = Render();
    ASSERT_TRUE(Corvane::UI::FailedScreen::Instance()->IsShown());
    EXPECT_GT(Near(image, kButtonFace, kRetryOrange), 0.9f) << "the retry button";
    // The dimmed backdrop darkens the scene behind the panel.
    const glm::vec4 corner = RenderTest::RegionMean(image, 10, 400, 40, 430);
    EXPECT_LT(corner.r + corner.g + corner.b, 1.2f);

    Touch(540, 810);
    EXPECT_EQ(flow.Game().m_State, GameState::RestartLevel);
}

TEST_F(ScreensScreenshot, TheSettingsButtonOpensThePanelAndItsSwitchesTakeTouches) {
    Render();
    Touch(970, 1750);  // the settings button, top right
    flow.host->RunFrames(20);
    PixelImage image = Render();
    // The switches' upper edges (sound centred at y 1565, haptics at 1395), above their labels.
    EXPECT_GT(Near(image, Around(970, 1625, 4), kSwitchBlue), 0.9f) << "the sound switch";
    EXPECT_GT(Near(image, Around(970, 1455, 4), kSwitchBlue), 0.9f) << "the haptics switch";
    Touch(970, 1565);
    Touch(970, 1395);
    EXPECT_FALSE(flow.Player().m_Data.m_Settings.m_IsSoundOn);
    EXPECT_FALSE(flow.Player().m_Data.m_Settings.m_IsHapticOn);
}

}  // namespace
