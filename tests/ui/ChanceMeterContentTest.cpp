// The content's chance meter is honest: wherever the needle is stopped, the multiplier badge and the
// reward paid are those of the zone the player sees under the needle. The needle is stopped after
// every number of frames over a full sweep there and back, with the 2D physics relaying the
// selector's entries as in the game, on a small and a large phone.

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "platform/services/Services.h"
#include "ui/CanvasSpace.h"
#include "ui/ChanceMeter.h"
#include "ui/CompletedScreen.h"
#include "ui/RewardUiWorld.h"

using Corvane::Data::ProductionType;
using Corvane::UI::ChanceMeter;

namespace {

constexpr int32_t kBaseReward = 40;

struct PhoneCase {
    int32_t width;
    int32_t height;
    float dpi;
    float frameTime;  // phones draw at 30 to 144 frames a second; the physics steps at its own pace
};

class ChanceMeterContent : public RewardUiTest::RewardUiWorld, public testing::WithParamInterface<PhoneCase> {
protected:
    ChanceMeterContent() {
        application->SetScreen({GetParam().width, GetParam().height, GetParam().dpi});
        host = std::make_unique<Platform::HeadlessHost>(*world, GetParam().frameTime);
        world->SetContentRoot(GR_CONTENT_DIR);
        local->m_ProductionType = ProductionType::SoftLaunch;
        Platform::GameObject* source = world->Templates().Get("CompletedScreen");
        EXPECT_NE(source, nullptr);
        if (!source) return;
        screen = world->Instantiate(*source);
        meter = screen->GetComponentInChildren<ChanceMeter>(true);
        EXPECT_NE(meter, nullptr);
        if (!meter) return;
        meter->onRewardClaimed.Connect([this](int32_t reward) { paid.push_back(reward); });
        // The screen's own flow (coins, next level) is not under test: only the meter's answer.
        if (auto* completed = screen->GetComponent<Corvane::UI::CompletedScreen>())
            completed->SetEnabled(false);
        // Shown, as the screen's show would: its visual root active.
        screen->GetTransform()->Find("Canvas")->GetGameObject()->SetActive(true);
        host->RunFrames(1);
    }

    // The listed zone whose drawn rectangle holds the middle of the drawn needle, or null.
    const ChanceMeter::Multiplier* ZoneSeenUnderNeedle() const {
        Platform::UiRect needle;
        if (!Corvane::UI::CanvasSpace::RectOf(*meter->m_Indicator->GetGameObject(), needle)) return nullptr;
        const float x = needle.Center().x;
        for (const ChanceMeter::Multiplier& zone : meter->m_Multipliers) {
            Platform::UiRect rect;
            if (Corvane::UI::CanvasSpace::RectOf(*zone.m_Collider->GetGameObject(), rect) &&
                rect.min.x <= x && x < rect.max.x)
                return &zone;
        }
        return nullptr;
    }

    // The number the zone's own label shows ("x5" reads 5).
    static int32_t LabelledValue(const ChanceMeter::Multiplier& zone) {
        const auto* label =
            zone.m_Collider->GetGameObject()->GetComponentInChildren<Platform::TextLabel>(true);
        EXPECT_NE(label, nullptr);
        if (!label) return 0;
        const std::string& text = label->text;
        const size_t digit = text.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::atoi(text.c_str() + digit);
    }

    Platform::GameObject* screen = nullptr;
    ChanceMeter* meter = nullptr;
    std::vector<int32_t> paid;
};

TEST_P(ChanceMeterContent, TheBadgeAndThePayAreTheZoneUnderTheNeedleWhereverItStops) {
    ASSERT_NE(meter, nullptr);
    const auto sweepFrames = static_cast<int>(1.0f / (GetParam().frameTime * meter->m_IndicatorSpeed())) + 1;
    std::set<int32_t> zonesStoppedIn;
    for (int frames = 1; frames <= 2 * sweepFrames; ++frames) {
        SCOPED_TRACE("stopped after " + std::to_string(frames) + " frames");
        player->m_Data.m_InGameCurrencies.m_Coin.m_Value = kBaseReward;
        paid.clear();
        meter->Setup(kBaseReward);
        host->RunFrames(frames);
        const ChanceMeter::Multiplier* seen = ZoneSeenUnderNeedle();
        const std::string badgeBefore = meter->m_RewardMultiplierText->text;
        meter->OnBtnClickRewardClaim();  // no ads manager: the claim is granted at once
        host->RunFrames(2);              // entries the physics reports after the tap change nothing
        ASSERT_TRUE(meter->IsActiveAndEnabled());
        ASSERT_EQ(paid.size(), 1u);
        const int32_t badge = std::atoi(meter->m_RewardMultiplierText->text.c_str());
        EXPECT_EQ(paid[0], kBaseReward * badge) << "the pay is the badge's multiplier";
        EXPECT_EQ(player->m_Data.m_InGameCurrencies.m_Coin.m_Value, paid[0]);
        EXPECT_EQ(meter->m_BonusRewardText->text, "+" + std::to_string(paid[0]));
        if (!seen) continue;  // in the narrow gap between two zones either neighbour will do
        zonesStoppedIn.insert(static_cast<int32_t>(seen - meter->m_Multipliers.data()));
        EXPECT_EQ(badge, LabelledValue(*seen)) << "the badge is the zone the needle is seen in";
        EXPECT_EQ(badgeBefore, meter->m_RewardMultiplierText->text)
            << "the badge already showed that zone before the tap";
    }
    EXPECT_EQ(zonesStoppedIn.size(), meter->m_Multipliers.size()) << "the needle was stopped in every zone";
}

INSTANTIATE_TEST_SUITE_P(Phones, ChanceMeterContent,
                         testing::Values(PhoneCase{360, 640, 160.0f, 1.0f / 60.0f},
                                         PhoneCase{1080, 1920, 440.0f, 1.0f / 60.0f},
                                         PhoneCase{1080, 2400, 400.0f, 1.0f / 144.0f},
                                         PhoneCase{720, 1280, 320.0f, 1.0f / 30.0f}),
                         [](const testing::TestParamInfo<PhoneCase>& info) {
                             const PhoneCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "at" +
                                    std::to_string(static_cast<int>(1.0f / c.frameTime + 0.5f)) + "fps";
                         });

}  // namespace
