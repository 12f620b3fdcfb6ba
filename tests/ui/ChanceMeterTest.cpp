// The chance meter on its own: the needle's sweep, zone selection through the selector's 2D trigger,
// the texts, the collect button's delay, and both ways of taking the reward.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CollisionEmitter.h"
#include "economy/AdsManager.h"
#include "platform/TextLabel.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Canvas.h"
#include "ui/ChanceMeter.h"
#include "ui/CoreButton.h"
#include "ui/RewardUiWorld.h"

using Corvane::Core::CollisionEmitter;
using Corvane::Core::UI::CoreButton;
using Corvane::Data::ProductionType;
using Corvane::Managers::AdsManager;
using Corvane::UI::ChanceMeter;
using Platform::Ref;

namespace {

// Canvas units are world units here (an unscaled canvas at the origin on a 1080 x 1920 screen); the
// meter's centre is the screen's, (540, 960). Zones of 200 x 100 at -300 (A), 0 (B) and +300 (C, a
// collider the meter does not list); the needle runs from -450 to +450.
class ChanceMeterTest : public RewardUiTest::RewardUiWorld {
protected:
    static constexpr float kCenterX = 540.0f;
    static constexpr float kCenterY = 960.0f;

    ChanceMeterTest() {
        // Prototype builds hide the meter's container, so the tests start from a later stage. A
        // test that needs another stage sets it before calling Show().
        local->m_ProductionType = ProductionType::SoftLaunch;
        Platform::GameObject* canvas = Element("Canvas", nullptr, {0, 0}, {0, 0});
        canvas->AddComponent<Platform::Canvas>();
        root = Element("Meter", canvas, {0, 0}, {1000, 400});
        // Built inactive, so that the meter is enabled with its references in place.
        root->SetActive(false);
        container = Element("Container", root, {0, 0}, {1000, 400});
        zoneA = Zone("ZoneA", -300.0f);
        zoneB = Zone("ZoneB", 0.0f);
        zoneC = Zone("ZoneC", 300.0f);
        Platform::GameObject* start = Element("Start", container, {-450, 0}, {10, 10});
        Platform::GameObject* end = Element("End", container, {450, 0}, {10, 10});
        indicator = Element("Indicator", container, {-450, 0}, {10, 100});
        // The selector is a child of the indicator, so its 4-unit trigger travels with the needle
        // and overlaps one zone at a time.
        Platform::GameObject* selector = Element("Selector", indicator, {0, 0}, {4, 4});
        auto* trigger = selector->AddComponent<Platform::BoxCollider2D>();
        trigger->isTrigger = true;
        trigger->size = {4, 4};
        auto* emitter = selector->AddComponent<CollisionEmitter>();
        claim = Element("Claim", container, {0, -150}, {400, 150})->AddComponent<CoreButton>();
        collect = Element("Collect", container, {0, -300}, {400, 150})->AddComponent<CoreButton>();
        multiplierText =
            Element("Multiplier", container, {0, 150}, {200, 100})->AddComponent<Platform::TextLabel>();
        bonusText =
            Element("Bonus", claim->GetGameObject(), {0, 0}, {200, 100})->AddComponent<Platform::TextLabel>();
        // This label hangs under the collect button, so it is inactive as long as the button is.
        // Setup must still write its text during the delay.
        rewardText = Element("Reward", collect->GetGameObject(), {0, 0}, {200, 100})
                         ->AddComponent<Platform::TextLabel>();

        meter = root->AddComponent<ChanceMeter>();
        meter->m_Container = Ref<Platform::GameObject>(container);
        meter->m_SelectorCollisionEmitter = Ref<CollisionEmitter>(emitter);
        meter->m_Indicator = Ref<Platform::Transform>(indicator->GetTransform());
        meter->m_StartPos = Ref<Platform::Transform>(start->GetTransform());
        meter->m_EndPos = Ref<Platform::Transform>(end->GetTransform());
        meter->m_BtnClaim = Ref<CoreButton>(claim);
        meter->m_BtnCollect = Ref<CoreButton>(collect);
        meter->m_RewardMultiplierText = Ref<Platform::TextLabel>(multiplierText);
        meter->m_BonusRewardText = Ref<Platform::TextLabel>(bonusText);
        meter->m_RewardText = Ref<Platform::TextLabel>(rewardText);
        // zoneC is left out on purpose, to stand for a collider that is no zone. The values 4 and
        // 3 both differ from the meter's starting value of 2, so any selection is visible in the
        // checks.
        meter->m_Multipliers = {{Ref<Platform::Collider2D>(zoneA), 4}, {Ref<Platform::Collider2D>(zoneB), 3}};
        claim->m_OnClick.AddListener([this] { meter->OnBtnClickRewardClaim(); });
        collect->m_OnClick.AddListener([this] { meter->OnBtnClickRewardCollect(); });
        // Each call appends, so the vectors show how often a reward was raised as well as its
        // amount.
        meter->onRewardClaimed.Connect([this](int32_t reward) { claimed.push_back(reward); });
        meter->onRewardCollected.Connect([this](int32_t reward) { collected.push_back(reward); });
    }

    // The provider flag is static and outlives the fixture. Without this reset, a test that
    // switched it on would leave it on for the next one.
    ~ChanceMeterTest() override { AdsManager::SetProviderPresent(false); }

    // x is the offset from the container's centre, so the container must exist first. The collider
    // covers the same 200 x 100 as its element.
    Platform::BoxCollider2D* Zone(const std::string& name, float x) {
        auto* collider =
            Element(name, container, {x, 0}, {200, 100})->AddComponent<Platform::BoxCollider2D>();
        collider->size = {200, 100};
        return collider;
    }

    // The ads manager of the main scene; without a provider it switches ads off when it starts.
    AdsManager* AddAdsManager(bool providerPresent) {
        // The flag has to be set before the frame below, because the manager looks for a provider
        // when it starts.
        AdsManager::SetProviderPresent(providerPresent);
        auto* ads = world->CreateObject("AdsManager")->AddComponent<AdsManager>();
        host->RunFrames(1);
        return ads;
    }

    // Enables the meter, with a frame for it to settle. The needle is not started here: each test
    // calls Setup itself, after any change to speed or delay.
    void Show() {
        root->SetActive(true);
        host->RunFrames(1);
    }

    // Measured from the screen's centre, so the result compares directly with the zone and end
    // offsets: -450 at the start, +450 at the end.
    float NeedleX() const { return indicator->GetTransform()->Position().x - kCenterX; }
    int64_t LevelCoins() const { return player->m_Data.m_InGameCurrencies.m_Coin.m_Value; }
    size_t BonusTransactions() const {
        size_t count = 0;
        for (const auto& event : analytics->OfKind(Platform::AnalyticsEventKind::Transaction))
            if (event.source == "chance_meter_bonus") ++count;
        return count;
    }

    Platform::GameObject* root = nullptr;
    Platform::GameObject* container = nullptr;
    Platform::GameObject* indicator = nullptr;
    Platform::BoxCollider2D* zoneA = nullptr;
    Platform::BoxCollider2D* zoneB = nullptr;
    Platform::BoxCollider2D* zoneC = nullptr;
    CoreButton* claim = nullptr;
    CoreButton* collect = nullptr;
    Platform::TextLabel* multiplierText = nullptr;
    Platform::TextLabel* bonusText = nullptr;
    Platform::TextLabel* rewardText = nullptr;
    ChanceMeter* meter = nullptr;
    std::vector<int32_t> claimed;
    std::vector<int32_t> collected;
};

// One frame moves the needle 900 * 3 / 60 = 45 units. The tolerances grow to 1.5 units at most, so
// a needle that is one frame early or late still fails.
TEST_F(ChanceMeterTest, AtTheDefaultSpeedAFullSweepTakesAThirdOfASecondAndTurnsAtEachEnd) {
    Show();
    EXPECT_FLOAT_EQ(meter->m_IndicatorSpeed(), 3.0f);
    meter->Setup(40);
    // No frame has run since Setup, so Setup itself must have placed the needle.
    EXPECT_NEAR(NeedleX(), -450.0f, 1e-3f) << "the first step places the needle at the start";
    // 3 sweeps a second at 60 frames a second: a twentieth of the way per frame.
    host->RunFrames(10);
    EXPECT_NEAR(NeedleX(), 0.0f, 0.5f);
    host->RunFrames(10);
    EXPECT_NEAR(NeedleX(), 450.0f, 0.5f) << "one end to the other in 20 frames, a third of a second";
    host->RunFrames(10);
    EXPECT_NEAR(NeedleX(), 0.0f, 1.0f) << "and back";
    host->RunFrames(10);
    EXPECT_NEAR(NeedleX(), -450.0f, 1.0f);
    host->RunFrames(5);
    EXPECT_NEAR(NeedleX(), -225.0f, 1.5f) << "forward again";
}

TEST_F(ChanceMeterTest, TheNeedleIsRaisedByTheCurveOfItsSweepPosition) {
    // The curve's input is the sweep position from 0 to 1 and its output is a height in units. Ten
    // frames of a twentieth each give 0.5, and so a height of 40.
    meter->m_IndicatorCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 80.0f);
    Show();
    meter->Setup(40);
    host->RunFrames(10);
    const glm::vec3 at = indicator->GetTransform()->Position();
    EXPECT_NEAR(at.x - kCenterX, 0.0f, 0.5f);
    EXPECT_NEAR(at.y - kCenterY, 40.0f, 0.5f) << "half way: half of the curve's 80";
}

TEST_F(ChanceMeterTest, StopLeavesTheNeedleWhereItIs) {
    Show();
    meter->Setup(40);
    host->RunFrames(7);
    meter->StopMeter();
    // The resting position is read one frame after the stop, so a move still due in that frame
    // does not count as running on.
    host->RunFrames(1);
    const float stoppedAt = NeedleX();
    // Twenty frames are one whole sweep. A needle still running from about -135 would by then have
    // turned at the end and be found right of the centre.
    host->RunFrames(20);
    EXPECT_FLOAT_EQ(NeedleX(), stoppedAt);
    EXPECT_FALSE(meter->m_IsWorking);
}

TEST_F(ChanceMeterTest, TheZoneLastEnteredSetsTheMultiplierAndLeavingOrUnlistedZonesChangeNothing) {
    Show();
    // At this speed the needle moves 7.5 units a frame, so it spends about 27 frames in each
    // 200-unit zone, and the 120 frames below cover the 900 units once.
    meter->set_m_IndicatorSpeed(0.5f);  // two seconds for one sweep: several frames in each zone
    EXPECT_EQ(meter->m_SelectedMultiplyValue, 2) << "before any zone is entered";
    meter->Setup(40);

    std::vector<int32_t> seen;
    // Only changes are recorded, so the list gives the order of selections without depending on
    // the exact frame of each entry.
    auto note = [&] {
        if (seen.empty() || seen.back() != meter->m_SelectedMultiplyValue)
            seen.push_back(meter->m_SelectedMultiplyValue);
    };
    note();
    // Into A, out of it, into B, out of it, into the unlisted C, to the end.
    for (int frame = 0; frame < 120; ++frame) {
        host->RunFrames(1);
        note();
        // A ends at -200 and B begins at -100. This window lies between them, with room for the
        // selector's half width of 2 and one 7.5-unit step before B.
        if (NeedleX() > -150.0f && NeedleX() < -110.0f) {
            EXPECT_EQ(meter->m_SelectedMultiplyValue, 4) << "leaving A keeps its value";
        }
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 4, 3}));
    EXPECT_EQ(multiplierText->text, "3");
    EXPECT_EQ(bonusText->text, "+120") << "a base reward of 40 in a zone of 3";
}

TEST_F(ChanceMeterTest, AColliderThatIsNoZoneOfTheMeterChangesNeitherSelectionNorTexts) {
    Show();
    meter->Setup(40);
    // A marker the meter would never write, so any rewrite of the text shows, even one with the
    // same number.
    multiplierText->text = "unchanged";
    meter->OnMultiplierChanged(*zoneC, *indicator);
    EXPECT_EQ(meter->m_SelectedMultiplyValue, 2);
    EXPECT_EQ(multiplierText->text, "unchanged");
    // The same call with a listed zone does replace the marker, which proves that the check above
    // can fail. The handler is called directly, so the text must change without a frame running.
    meter->OnMultiplierChanged(*zoneB, *indicator);
    EXPECT_EQ(meter->m_SelectedMultiplyValue, 3);
    EXPECT_EQ(multiplierText->text, "3");
}

TEST_F(ChanceMeterTest, SetupWritesTheBaseRewardAndShowsTheCollectButtonAfterTheRemoteDelay) {
    Show();
    meter->set_m_BtnCollectShowDelay(1.0f);
    meter->Setup(40);
    EXPECT_EQ(rewardText->text, "+40");
    EXPECT_FALSE(collect->GetGameObject()->ActiveSelf());
    // The delay of one second is 60 frames. The checks at 55 and 65 leave five frames on either
    // side for how the wait is counted.
    host->RunFrames(55);
    EXPECT_FALSE(collect->GetGameObject()->ActiveSelf());
    host->RunFrames(10);
    EXPECT_TRUE(collect->GetGameObject()->ActiveSelf());
}

TEST_F(ChanceMeterTest, ACollectDelayOfAnEarlierSetupDoesNotShowTheButtonOfALaterOne) {
    Show();
    meter->set_m_BtnCollectShowDelay(1.0f);
    meter->Setup(40);
    host->RunFrames(30);
    meter->Setup(50);  // half a second later: its own delay starts now
    // Counted from the first Setup, this is frame 70: the first delay would end at 60, the second
    // ends at 90. The last check comes at frame 95.
    host->RunFrames(40);
    EXPECT_FALSE(collect->GetGameObject()->ActiveSelf())
        << "the first Setup's delay has passed, not the second's";
    host->RunFrames(25);
    EXPECT_TRUE(collect->GetGameObject()->ActiveSelf());
}

TEST_F(ChanceMeterTest, CollectRaisesTheBaseRewardNotTheMultipliedOne) {
    Show();
    meter->set_m_BtnCollectShowDelay(0.0f);
    meter->Setup(40);
    host->RunFrames(1);
    // With 3 selected, a collect that wrongly used the multiplier would raise 120 instead of 40.
    meter->OnMultiplierChanged(*zoneB, *indicator);
    Press(*collect);
    EXPECT_EQ(collected, (std::vector<int32_t>{40}));
    EXPECT_TRUE(claimed.empty());
    EXPECT_FALSE(meter->m_IsWorking);
    EXPECT_EQ(CustomEvents("btn_rewardcollect_tapped"), 1u);
    EXPECT_EQ(LevelCoins(), 0) << "collecting adds nothing to the level's coins";
}

TEST_F(ChanceMeterTest, ClaimWithAdsOffCreditsTheBonusAndRaisesTheMultipliedReward) {
    AdsManager* ads = AddAdsManager(false);
    ASSERT_FALSE(ads->m_IsAdsActive);
    Show();
    // The level's coins already hold the base reward, as they do after a played level. The claim
    // therefore credits only the part above it, 40 * (3 - 1) = 80, which makes 120.
    player->m_Data.m_InGameCurrencies.m_Coin.m_Value = 40;
    meter->Setup(40);
    meter->OnMultiplierChanged(*zoneB, *indicator);
    Press(*claim);
    EXPECT_EQ(CustomEvents("btn_rewardcalim_tapped"), 1u);
    EXPECT_FALSE(meter->m_IsWorking);
    EXPECT_EQ(claimed, (std::vector<int32_t>{120}));
    EXPECT_EQ(LevelCoins(), 120) << "the level's coins now hold what the meter promised";
    EXPECT_EQ(BonusTransactions(), 1u);

    // One reward per Setup: further presses send their taps and give nothing.
    Press(*claim);
    // The collect button shares the one reward with the claim button, so it must give nothing
    // after a claim either.
    Press(*collect);
    EXPECT_EQ(claimed.size(), 1u);
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(LevelCoins(), 120);
    EXPECT_EQ(CustomEvents("btn_rewardcalim_tapped"), 2u);
}

TEST_F(ChanceMeterTest, ClaimWithAdsOnWaitsForTheAdvertisementAndCollectStillWorks) {
    AdsManager* ads = AddAdsManager(true);
    ASSERT_TRUE(ads->m_IsAdsActive);
    Show();
    meter->set_m_BtnCollectShowDelay(0.0f);
    meter->Setup(40);
    meter->OnMultiplierChanged(*zoneB, *indicator);
    Press(*claim);
    host->RunFrames(10);
    EXPECT_TRUE(claimed.empty()) << "no provider has reported a watched advertisement";
    EXPECT_EQ(LevelCoins(), 0);
    // The pending claim has not used up the reward, so the player can still take the base amount.
    Press(*collect);
    EXPECT_EQ(collected, (std::vector<int32_t>{40}));
}

TEST_F(ChanceMeterTest, EntriesReportedAfterTheMeterStoppedLeaveTheTakenRewardAlone) {
    AddAdsManager(false);
    Show();
    meter->Setup(40);
    meter->OnMultiplierChanged(*zoneA, *indicator);
    Press(*claim);
    // Physics may still report an entry after the press. If it were accepted, the selection would
    // drop to 3 although 4 * 40 = 160 has been paid out.
    meter->OnMultiplierChanged(*zoneB, *indicator);  // the physics step after the press
    EXPECT_EQ(meter->m_SelectedMultiplyValue, 4);
    EXPECT_EQ(claimed, (std::vector<int32_t>{160}));
}

TEST_F(ChanceMeterTest, TheMeterIsShownOnlyOutsidePrototypeBuilds) {
    local->m_ProductionType = ProductionType::Prototype;
    Show();
    EXPECT_FALSE(container->ActiveSelf());
    // The stage is read when the meter is enabled, so the object is switched off and shown again
    // for the new stage to count. The checks look at the container because the meter's own object
    // stays active in both cases.
    root->SetActive(false);
    local->m_ProductionType = ProductionType::Launch;
    Show();
    EXPECT_TRUE(container->ActiveSelf());
}

TEST_F(ChanceMeterTest, AProductTooLargeForLevelCoinsIsHeldAtTheLargestValue) {
    Show();
    // 2,000,000,000 * 3 is 6,000,000,000, beyond the 32-bit limit of 2,147,483,647. The product
    // has to be formed in a wider type and then clamped, or it would overflow. The text shortens
    // the clamped value to 2.1B.
    meter->Setup(2000000000);
    meter->OnMultiplierChanged(*zoneB, *indicator);
    EXPECT_EQ(meter->BonusReward(), INT32_MAX);
    EXPECT_EQ(bonusText->text, "+2.1B");
}

}  // namespace
