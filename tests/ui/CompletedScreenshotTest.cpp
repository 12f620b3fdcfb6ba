// The completed screen as the player sees it, reached by playing: the stand-in player taps PLAY and
// steers the first level to its end through the drawn interface, and renders of the screen (a
// 1080 x 1920 layout drawn at 540 x 960) are checked at the places of the chance meter's claim and
// collect buttons, its multiplier badge and the coin balance bar. A touch at the claim button's or the
// collect button's place then moves the game on to the next level with the level's coins banked.
// Skipped on machines without an offscreen GL device.

#include <gtest/gtest.h>

#include "Autopilot.h"
#include "InterfaceShots.h"
#include "flow/GameFlowFixture.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/UiEvents.h"
#include "ui/ChanceMeter.h"
#include "ui/CompletedScreen.h"

namespace {

using Corvane::UI::CompletedScreen;
using FlowTest::GameFlow;
using FlowTest::GameState;
using RenderTest::FractionNear;
using RenderTest::PixelImage;
using RenderTest::RenderOffscreen;

using InterfaceShots::kH;
using InterfaceShots::kScale;
using InterfaceShots::kW;
// The stand-in player looks this long at a new screen before it taps: long enough for the checks
// below to see the completed screen with both of its buttons before the player takes a reward.
constexpr int32_t kLookFrames = 300;
constexpr int64_t kLevelFrames = 4000;  // the first level is well under half of this

// A rectangle in layout units (bottom-left origin) checked on the image.
struct Region {
    float x0, y0, x1, y1;
};
float Near(const PixelImage& image, const Region& r, const glm::vec3& color, float tolerance = 0.08f) {
    return FractionNear(image, static_cast<int32_t>(r.x0 * kScale), static_cast<int32_t>(kH - r.y1 * kScale),
                        static_cast<int32_t>(r.x1 * kScale), static_cast<int32_t>(kH - r.y0 * kScale), color,
                        tolerance);
}

const glm::vec3 kClaimGreen{0.22f, 0.72f, 0.32f};
const glm::vec3 kCollectGrey{0.35f, 0.38f, 0.45f};
const glm::vec3 kNextBlue{0.25f, 0.5f, 0.9f};
const glm::vec3 kBadgeYellow{0.98f, 0.8f, 0.2f};
const glm::vec3 kCoinYellow{1.0f, 0.8f, 0.15f};
// Strips along the left edges of the buttons and badge, clear of their labels: claim spans
// 200..880 x 800..1000, collect 260..820 x 580..740, the badge 420..660 x 1350..1510; the coin
// balance's icon is the ring at (722, 1800) in the top right bar.
constexpr Region kClaimEdge{205, 810, 235, 990};
constexpr Region kCollectEdge{265, 590, 295, 730};
constexpr Region kBadgeEdge{425, 1400, 450, 1460};
// The coin icon's gold face, left of its dollar mark.
constexpr Region kCoinRing{686, 1790, 696, 1810};
// Left of the claim button: the scene behind the screen's backdrop.
constexpr Region kBackdrop{20, 880, 180, 940};

class CompletedScreenshot : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GR_REQUIRE_OFFSCREEN_GL();
        Platform::UiEvents::Reset();
        // Drawn from the first frame, so that the player's taps land on the buttons where they show.
        Render();
        Gangrun::AutopilotSettings settings;
        settings.seed = 5;
        settings.tapGapFrames = kLookFrames;
        autopilot = &Gangrun::Autopilot::AddTo(*flow.world, settings, nullptr, false);
    }
    void TearDown() override { Platform::UiEvents::Reset(); }

    PixelImage Render() { return RenderOffscreen(*flow.world, kW, kH); }
    void Touch(float layoutX, float layoutY) { InterfaceShots::Tap(layoutX, layoutY); }

    GameFlow flow;
    Gangrun::Autopilot* autopilot = nullptr;
};

TEST_P(CompletedScreenshot, TheFirstLevelPlayedToItsEndShowsTheMeterAndATouchOnARewardMovesOn) {
    const bool claim = GetParam();
    ASSERT_TRUE(flow.RunUntilState(GameState::Completed, kLevelFrames)) << "the level did not end as won";
    ASSERT_GE(autopilot->Taps(), 1)
        << "the player tapped PLAY (the hold-and-drag screen takes the held thumb)";
    const int64_t coins = flow.Player().m_Data.m_InGameCurrencies.m_Coin.m_Value;
    const int64_t banked = flow.Player().m_Data.m_Currencies.m_Coin.m_Value;

    flow.host->RunFrames(30);  // past the screen's fade-in
    CompletedScreen* screen = CompletedScreen::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsShown());
    PixelImage image = Render();
    EXPECT_GT(Near(image, kClaimEdge, kClaimGreen), 0.9f) << "the claim button";
    EXPECT_GT(Near(image, kBadgeEdge, kBadgeYellow), 0.9f) << "the meter's multiplier badge";
    EXPECT_GT(Near(image, kCoinRing, kCoinYellow), 0.9f) << "the coin balance bar";
    EXPECT_LT(Near(image, kCollectEdge, kCollectGrey), 0.1f) << "the collect button waits before it shows";
    const glm::vec4 backdrop = RenderTest::RegionMean(
        image, static_cast<int32_t>(kBackdrop.x0 * kScale), static_cast<int32_t>(kH - kBackdrop.y1 * kScale),
        static_cast<int32_t>(kBackdrop.x1 * kScale), static_cast<int32_t>(kH - kBackdrop.y0 * kScale));
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 1.0f) << "the scene behind is dimmed";
    // A launch build offers the chance meter, not the prototype's reward panel.
    ASSERT_TRUE(screen->m_RewardBox);
    EXPECT_FALSE(screen->m_RewardBox->ActiveInHierarchy());

    Corvane::UI::ChanceMeter& meter = *screen->m_ChanceMeter;
    ASSERT_TRUE(meter.m_BtnCollect);
    ASSERT_TRUE(flow.RunUntil([&] { return meter.m_BtnCollect->GetGameObject()->ActiveInHierarchy(); }, 240));
    flow.host->RunFrames(20);
    image = Render();
    EXPECT_GT(Near(image, kCollectEdge, kCollectGrey), 0.9f) << "the collect button, shown after its delay";
    EXPECT_LT(Near(image, kCollectEdge, kNextBlue), 0.1f) << "not the reward panel's next button";
    EXPECT_GT(Near(image, kClaimEdge, kClaimGreen), 0.9f) << "the claim button stays";
    ASSERT_EQ(flow.Game().m_State, GameState::Completed) << "the player has not taken a reward yet";

    if (claim)
        Touch(540, 900);
    else
        Touch(540, 660);
    EXPECT_TRUE(screen->IsLeaving()) << "the touch reached the " << (claim ? "claim" : "collect")
                                     << " button";
    ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay, 600)) << "the next level's tap-to-play";
    EXPECT_EQ(flow.Game().m_CurrentLevelIndex(), 1);
    const int64_t credited = flow.Player().m_Data.m_Currencies.m_Coin.m_Value - banked;
    if (claim)
        EXPECT_GE(credited, coins * 2) << "the claimed reward is the level's coins at least doubled";
    else
        EXPECT_EQ(credited, coins) << "the collected reward is the level's coins";
}

INSTANTIATE_TEST_SUITE_P(Rewards, CompletedScreenshot, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Claim" : "Collect";
                         });

}  // namespace
