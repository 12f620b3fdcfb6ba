// The completed screen in the running game: the main scene's level loop reaches the complete state,
// the content's screen shows, and its buttons are pressed the way the touch routing presses them. Both
// ways of taking the chance meter's reward, and the prototype panel, must move the game on exactly
// once, with the coins flying into the balance and the balance counting up by what was earned.

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/LocalVariables.h"
#include "flow/GameFlowFixture.h"
#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "platform/ui/Selectable.h"
#include "ui/CanvasSpace.h"
#include "ui/ChanceMeter.h"
#include "ui/CompletedScreen.h"
#include "ui/CoreButton.h"

using Corvane::Core::UI::CoreButton;
using Corvane::Data::LocalVariables;
using Corvane::Data::ProductionType;
using Corvane::UI::ChanceMeter;
using Corvane::UI::CompletedScreen;
using FlowTest::GameFlow;
using FlowTest::GameState;
using Platform::AnalyticsEventKind;

namespace {

constexpr int kLevelCoins = 40;

class CompletedScreenFlow : public ::testing::Test {
protected:
    // Starts the game with the build at `stage` and plays the first level up to its completion with
    // 40 coins picked up.
    void CompleteFirstLevel(ProductionType stage) {
        ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
        ASSERT_NE(LocalVariables::Instance(), nullptr);
        LocalVariables::Instance()->m_ProductionType = stage;
        screen = CompletedScreen::Instance();
        if (!screen) {
            // The interface scene does not hold the screen yet: place the content's one there.
            Platform::GameObject* source = flow.world->Templates().Get("CompletedScreen");
            ASSERT_NE(source, nullptr);
            Platform::GameObject* copy = flow.world->Instantiate(*source);
            flow.world->MoveToScene(*copy, flow.world->Scenes().GetSceneByName("UIScene"));
            screen = copy->GetComponent<CompletedScreen>();
        }
        ASSERT_NE(screen, nullptr);
        // The screen picks its meter subscription by the stage when it is enabled.
        screen->SetEnabled(false);
        screen->SetEnabled(true);

        flow.Tap();
        ASSERT_TRUE(flow.RunUntilState(GameState::WaitingPlayerAct));
        flow.Game().m_IsPlayerAct = true;
        ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
        flow.Player().IncreaseInGameCoin(kLevelCoins, "test_pickup");
        flow.Game().CompleteLevel();
        ASSERT_TRUE(flow.RunUntilState(GameState::Completed));
        flow.host->RunFrames(1);
        ASSERT_TRUE(screen->IsShown());
    }

    Platform::GameObject* Child(const std::string& path) const {
        Platform::Transform* found = screen->GetTransform()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->GetGameObject() : nullptr;
    }
    CoreButton& Button(const std::string& path) const { return *Child(path)->GetComponent<CoreButton>(); }
    ChanceMeter& Meter() const { return *screen->m_ChanceMeter; }

    static void Press(Platform::Selectable& widget) {
        widget.PointerDown({0.0f, 0.0f});
        widget.PointerUp({0.0f, 0.0f}, true);
    }

    size_t CustomEvents(const std::string& name) {
        size_t count = 0;
        for (const auto& event : flow.Analytics().OfKind(AnalyticsEventKind::Custom))
            if (event.name == name) ++count;
        return count;
    }
    std::vector<Platform::AnalyticsEvent> BonusTransactions() {
        std::vector<Platform::AnalyticsEvent> found;
        for (const auto& event : flow.Analytics().OfKind(AnalyticsEventKind::Transaction))
            if (event.source == "chance_meter_bonus") found.push_back(event);
        return found;
    }
    int64_t SavedCoins() { return flow.Player().m_Data.m_Currencies.m_Coin.m_Value; }
    int64_t LevelCoins() { return flow.Player().m_Data.m_InGameCurrencies.m_Coin.m_Value; }

    // Runs until the game moves on, following every coin under the spawn point: where its transform
    // last was and where its element was last laid out. Returns the frames it took.
    int64_t RunToNextLevelFollowingCoins() {
        int64_t frames = 0;
        const bool reached = flow.RunUntil(
            [&] {
                ++frames;
                Platform::Transform* spawn = screen->m_CurrencySpawnPoint.Get();
                for (size_t i = 0; spawn && i < spawn->ChildCount(); ++i) {
                    Platform::GameObject* coin = spawn->GetChild(i)->GetGameObject();
                    coinsSeen.insert(Key(*coin));
                    lastPosition[Key(*coin)] = coin->GetTransform()->Position();
                    Platform::UiRect drawn;
                    if (Corvane::UI::CanvasSpace::RectOf(*coin, drawn))
                        lastDrawn[Key(*coin)] = drawn.Center();
                }
                return flow.Game().m_State == GameState::NextLevel;
            },
            600);
        EXPECT_TRUE(reached) << "the game did not move on";
        return frames;
    }

    void ExpectCoinsReachedTheBalance() {
        EXPECT_EQ(coinsSeen.size(), 10u) << "ten coins burst out";
        EXPECT_EQ(screen->m_CurrencySpawnPoint->ChildCount(), 0u) << "every coin is gone once it has arrived";
        const glm::vec3 target = screen->m_CurrencyTargetPoint->Position();
        Platform::UiRect targetRect;
        ASSERT_TRUE(
            Corvane::UI::CanvasSpace::RectOf(*screen->m_CurrencyTargetPoint->GetGameObject(), targetRect));
        for (const auto& [coin, position] : lastPosition) {
            EXPECT_NEAR(glm::distance(position, target), 0.0f, 1e-3f) << "coin " << coin;
            EXPECT_NEAR(glm::distance(lastDrawn[coin], targetRect.Center()), 0.0f, 1e-2f)
                << "coin " << coin << " is drawn on the balance's icon";
        }
    }

    static uint64_t Key(const Platform::GameObject& object) {
        return (static_cast<uint64_t>(object.Id().generation) << 32) | object.Id().index;
    }

    GameFlow flow;
    CompletedScreen* screen = nullptr;
    std::set<uint64_t> coinsSeen;
    std::map<uint64_t, glm::vec3> lastPosition;
    std::map<uint64_t, glm::vec2> lastDrawn;
};

const char* const kClaim = "Canvas/ChanceMeter/Container/ClaimButton";
const char* const kCollect = "Canvas/ChanceMeter/Container/CollectButton";

TEST_F(CompletedScreenFlow, ShowingInALaunchBuildStartsTheMeterWithTheLevelsCoins) {
    CompleteFirstLevel(ProductionType::Launch);
    EXPECT_TRUE(Child("Canvas")->ActiveSelf());
    EXPECT_FALSE(screen->m_RewardBox->ActiveSelf());
    EXPECT_TRUE(Meter().m_Container->ActiveInHierarchy());
    EXPECT_TRUE(Meter().m_IsWorking);
    EXPECT_EQ(Meter().BaseReward(), kLevelCoins);
    EXPECT_EQ(Meter().m_RewardText->text, "+40");
    EXPECT_EQ(screen->m_CurrencyBar->m_CurrencyText->text, "0") << "the saved balance";
    EXPECT_FALSE(Child(kCollect)->ActiveSelf());

    // The needle sweeps over the zones, and the zone under it sets the offer.
    std::set<int32_t> offered;
    for (int frame = 0; frame < 40; ++frame) {
        flow.host->RunFrames(1);
        offered.insert(Meter().m_SelectedMultiplyValue);
    }
    EXPECT_EQ(offered, (std::set<int32_t>{2, 3, 5}));
    EXPECT_EQ(Meter().m_BonusRewardText->text,
              "+" + std::to_string(kLevelCoins * Meter().m_SelectedMultiplyValue));

    flow.host->RunFrames(150);
    EXPECT_TRUE(Child(kCollect)->ActiveSelf()) << "the collect button shows after three seconds";
    EXPECT_EQ(flow.Game().m_State, GameState::Completed) << "nothing moves on by itself";
}

TEST_F(CompletedScreenFlow, ClaimGivesTheMultipliedRewardAndMovesOnAfterTheCoinsArrive) {
    CompleteFirstLevel(ProductionType::SoftLaunch);
    // Until the needle is over the middle zone.
    ASSERT_TRUE(flow.RunUntil([&] { return Meter().m_SelectedMultiplyValue == 5; }, 60));
    Press(Button(kClaim));
    EXPECT_EQ(CustomEvents("btn_rewardcalim_tapped"), 1u);
    EXPECT_FALSE(Meter().m_IsWorking);

    const std::vector<Platform::AnalyticsEvent> bonus = BonusTransactions();
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].currency, "ingame_coin");
    EXPECT_EQ(bonus[0].amount, 4 * kLevelCoins) << "the part above the base reward";
    EXPECT_EQ(LevelCoins(), 5 * kLevelCoins);
    EXPECT_TRUE(screen->IsLeaving());

    const int64_t frames = RunToNextLevelFollowingCoins();
    // 0.5 s, the burst, 0.2 s, and the last flight starting 0.9 s after the first and lasting 0.55 s:
    // 2.15 s, plus the single frames each wait adds.
    EXPECT_GE(frames, 129);
    EXPECT_LE(frames, 140);
    ExpectCoinsReachedTheBalance();
    EXPECT_EQ(screen->m_CurrencyBar->m_CurrencyText->text, "200") << "counted up to saved + level coins";

    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    EXPECT_EQ(SavedCoins(), 5 * kLevelCoins) << "what the meter promised reaches the saved balance";
    EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, 1);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(Child("Canvas")->ActiveSelf());
}

TEST_F(CompletedScreenFlow, CollectTakesTheBaseRewardAndMovesOn) {
    CompleteFirstLevel(ProductionType::SoftLaunch);
    ASSERT_TRUE(flow.RunUntil([&] { return Child(kCollect)->ActiveSelf(); }, 240));
    Press(Button(kCollect));
    EXPECT_EQ(CustomEvents("btn_rewardcollect_tapped"), 1u);
    EXPECT_TRUE(BonusTransactions().empty());

    RunToNextLevelFollowingCoins();
    ExpectCoinsReachedTheBalance();
    EXPECT_EQ(screen->m_CurrencyBar->m_CurrencyText->text, "40");
    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    EXPECT_EQ(SavedCoins(), kLevelCoins);
}

TEST_F(CompletedScreenFlow, TakingTheRewardTwiceMovesTheGameOnOnce) {
    CompleteFirstLevel(ProductionType::Launch);
    ASSERT_TRUE(flow.RunUntil([&] { return Child(kCollect)->ActiveSelf(); }, 240));
    Press(Button(kCollect));
    // The claim button is still there, and content may bind StartReward anywhere else.
    Press(Button(kClaim));
    screen->StartReward();
    flow.host->RunFrames(60);
    screen->StartReward();
    // The next level waits for the player (with or without the tap-to-play screen).
    auto waitingForThePlayer = [&] {
        return flow.Game().m_State == GameState::WaitingTapToPlay ||
               flow.Game().m_State == GameState::WaitingPlayerAct;
    };
    ASSERT_TRUE(flow.RunUntil(waitingForThePlayer));
    flow.host->RunFrames(200);
    EXPECT_EQ(flow.Count("NextLevelStart"), 1u);
    EXPECT_EQ(flow.Player().m_Data.m_CurrentLevelIndex, 1);
    EXPECT_EQ(SavedCoins(), kLevelCoins);
    EXPECT_TRUE(BonusTransactions().empty()) << "the claim came after the reward was taken";
    EXPECT_TRUE(waitingForThePlayer()) << "nothing moved the second level on";
}

TEST_F(CompletedScreenFlow, ThePrototypePanelPlaysTheCoinsAndTheNextButtonMovesOn) {
    CompleteFirstLevel(ProductionType::Prototype);
    EXPECT_TRUE(screen->m_RewardBox->ActiveSelf());
    EXPECT_FALSE(Meter().m_Container->ActiveSelf());
    EXPECT_FALSE(Meter().m_IsWorking) << "the meter is not set up in prototype builds";

    Press(Button("Canvas/RewardBox/CollectButton"));
    flow.host->RunFrames(200);
    EXPECT_EQ(screen->m_CurrencySpawnPoint->ChildCount(), 0u) << "the coins have flown in";
    EXPECT_EQ(screen->m_CurrencyBar->m_CurrencyText->text, "40");
    EXPECT_EQ(flow.Game().m_State, GameState::Completed) << "the panel's reward stays on the screen";

    Press(Button("Canvas/RewardBox/NextButton"));
    EXPECT_EQ(CustomEvents("btn_nextlevel_tapped"), 1u);
    ASSERT_TRUE(flow.RunUntilState(GameState::ClearingLevel));
    EXPECT_EQ(SavedCoins(), kLevelCoins);
}

TEST_F(CompletedScreenFlow, ThePrototypeMetersCollectCallbackAlsoMovesOn) {
    CompleteFirstLevel(ProductionType::Prototype);
    // The screen listens to the meter's collect callback in prototype builds.
    Meter().OnBtnClickRewardCollect();
    RunToNextLevelFollowingCoins();
    ExpectCoinsReachedTheBalance();
}

}  // namespace
