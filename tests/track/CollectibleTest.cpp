/*
 * Checks what happens when a gang member touches a collectible: the piece closes, pays coins into
 * the player's level data, reports a transaction and has an image fly to the currency bar. Most
 * tests call Enter to deliver the touch directly, then run frames for the delayed interface part;
 * one moves colliders into real contact instead. Payment is visible as soon as Enter returns,
 * while images need frames to appear and to vanish. The hat tests cover a collectible that sets a
 * saved flag instead of paying.
 */
#include <string>

#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"
#include "ui/CanvasSpace.h"
#include "ui/CurrencyBar.h"
#include "ui/MoneyUIController.h"

using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Collectible_Hat;

namespace {

// The interface side: Canvas > HUD > Money UI (the controller), a bar of the level's coins under the
// HUD, and an image template whose effect list counts its plays.
class Collectibles : public TrackTest::TrackWorld {
protected:
    Collectibles() {
        gang = MakeGang();
        member = MakeMember(*gang);
        canvas = world->CreateObject("Canvas");
        Platform::GameObject* hud = world->CreateObject("HUD", canvas->GetTransform());
        Platform::GameObject* holder = world->CreateObject("Money UI", hud->GetTransform());
        Platform::GameObject* barObject = world->CreateObject("Coins", hud->GetTransform());
        bar = barObject->AddComponent<Corvane::UI::CurrencyBar>();
        bar->m_DataType = Corvane::Data::Local::PlayerDataType::TempData;
        // The names in this template are relied on elsewhere: Images() searches for "Money Image"
        // and MoveOf() for the effect labelled "Position". It has to be registered before its root
        // is fetched below.
        world->Templates().Register("TestMoneyImage", Platform::Json::parse(R"({"name": "Money Image",
            "children": [{"name": "Graphic", "components": [{"type": "FeedbackPlayer", "Feedbacks": [
                {"type": "PositionEffect", "Label": "Position", "AnimatePositionTarget": "Money Image/Graphic",
                 "Mode": 2, "AnimatePositionDuration": 0.5}]}]}]})"));
        ui = holder->AddComponent<MoneyUIController>();
        ui->MoneyImageObject.name = "TestMoneyImage";
        ui->MoneyImageObject.root =
            Platform::Ref<Platform::GameObject>(world->Templates().Get("TestMoneyImage"));
        money = MakeInteractable<Collectible>("Money");
        // The feedback gets the address of the fixture's counter, so each play shows up in
        // `plays`.
        money->m_InteractionFeedback = Platform::Ref<Platform::FeedbackPlayer>(MakeFeedback("Pick", &plays));
        money->m_DestroyOnInteraction = true;
        money->CanCollect = true;
    }
    int64_t LevelCoins() const { return player->m_Data.m_InGameCurrencies.m_Coin.m_Value; }
    // Looks only at the canvas's direct children, since flying images are placed there and not
    // under the HUD or the controller.
    std::vector<Platform::GameObject*> Images() const {
        std::vector<Platform::GameObject*> found;
        const Platform::Transform* root = canvas->GetTransform();
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (root->GetChild(i)->GetGameObject()->Name() == "Money Image")
                found.push_back(root->GetChild(i)->GetGameObject());
        return found;
    }
    // Takes an image built from the fixture's template; the player sits on its child, hence the
    // search through children.
    static Platform::PositionEffect* MoveOf(Platform::GameObject& image) {
        return image.GetComponentInChildren<Platform::FeedbackPlayer>()->FindEffect<Platform::PositionEffect>(
            "Position");
    }

    GangSettings* gang = nullptr;
    Platform::SphereCollider* member = nullptr;
    Platform::GameObject* canvas = nullptr;
    Corvane::UI::CurrencyBar* bar = nullptr;
    MoneyUIController* ui = nullptr;
    Collectible* money = nullptr;
    int plays = 0;
};

TEST_F(Collectibles, APieceNotYetReleasedPlaysAndPaysNothing) {
    money->CanCollect = false;
    Enter(*money, *member);
    // Ten frames of 0.02 s are longer than the longest wait before an image appears, so an empty
    // list means that none was started, not that it is still due.
    host->RunFrames(10);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(LevelCoins(), 0);
    EXPECT_TRUE(analytics->OfKind(Platform::AnalyticsEventKind::Transaction).empty());
    EXPECT_TRUE(Images().empty());
    // The trigger stays open, so the same piece can still be collected once it is released.
    EXPECT_TRUE(TriggerOf(*money)->enabled);
}

struct IncomeCase {
    const char* name;
    float income;
    int32_t baseIncome;
    int64_t paid;
};

// Adds a parameter to the whole Collectibles fixture, so each case starts from a fresh world with
// no coins.
class CollectibleIncome : public Collectibles, public ::testing::WithParamInterface<IncomeCase> {};

// Fractions go up to a whole coin: 5 × 1.3 = 6.5 pays 7 and 3 × 1.5 = 4.5 pays 5, while 5 × 2 = 10
// is paid as it is. The reported amount must be the rounded one, equal to what the player
// received.
TEST_P(CollectibleIncome, PaysTheBaseIncomeTimesIncomeRoundedUp) {
    const IncomeCase& c = GetParam();
    SetIncome(c.income);
    money->BaseIncome = c.baseIncome;
    Enter(*money, *member);
    EXPECT_EQ(LevelCoins(), c.paid);
    const auto transactions = analytics->OfKind(Platform::AnalyticsEventKind::Transaction);
    // Stops the test here if the count is wrong, because the lines below index the first
    // transaction.
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].currency, "ingame_coin");
    EXPECT_EQ(transactions[0].amount, c.paid);
    EXPECT_EQ(transactions[0].source, "Collectable");
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, hence "one_point_three".
INSTANTIATE_TEST_SUITE_P(
    Track, CollectibleIncome,
    ::testing::Values(IncomeCase{"plain", 1.0f, 5, 5}, IncomeCase{"one_point_three", 1.3f, 5, 7},
                      IncomeCase{"double", 2.0f, 5, 10}, IncomeCase{"half_up", 1.5f, 3, 5},
                      IncomeCase{"other_base", 1.0f, 12, 12}),
    [](const ::testing::TestParamInfo<IncomeCase>& info) { return std::string(info.param.name); });

TEST_F(Collectibles, ACollectedPieceClosesPlaysAndSendsOneImageToTheLevelCoinBar) {
    Enter(*money, *member);
    EXPECT_EQ(plays, 1);
    // Trigger and container are checked before any frame runs: the piece must close within the
    // touch itself, or another member could collect it in the same frame.
    EXPECT_FALSE(TriggerOf(*money)->enabled);
    EXPECT_FALSE(ContainerOf(*money)->ActiveSelf());
    host->RunFrames(6);  // 0.12 s: past the longest wait
    const auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(MoveOf(*images[0])->DestinationPositionTransform.Get(), bar->GetTransform());
    // Either sign of activity is enough, as the test does not fix which of the two reports the
    // flight.
    EXPECT_TRUE(images[0]->GetComponentInChildren<Platform::FeedbackPlayer>()->IsPlaying() ||
                MoveOf(*images[0])->IsMoving());
    host->RunFrames(40);  // 0.8 s later
    EXPECT_TRUE(Images().empty());
}

TEST_F(Collectibles, TenPickUpsInOneFrameStartTenImagesWithinATenthOfASecond) {
    for (int i = 0; i < 10; ++i) {
        auto* piece = MakeInteractable<Collectible>("Piece " + std::to_string(i));
        piece->CanCollect = true;
        Enter(*piece, *member);
    }
    // Ten pieces at 5 coins each. The payments are complete before the first frame, whatever the
    // images do.
    EXPECT_EQ(LevelCoins(), 50);
    // 0.12 s covers the longest start delay but is well short of the 0.5 s flight, so all ten
    // images exist at once and none has been removed.
    host->RunFrames(6);
    EXPECT_EQ(Images().size(), 10u);
}

// The search goes from strongest to weakest: an assigned transform, then an active bar showing the
// level's coins, then another bar. Hiding the level bar brings back the saved-coins bar, and the
// assigned canvas wins although it carries no CurrencyBar.
TEST_F(Collectibles, AnAssignedBarWinsAndWithoutOneTheLevelCoinBarIsPreferred) {
    // The first bar found now shows the saved coins; one made later shows the level's.
    bar->m_DataType = Corvane::Data::Local::PlayerDataType::PersistentData;
    Platform::GameObject* level = world->CreateObject("Level Coins", canvas->GetTransform());
    level->AddComponent<Corvane::UI::CurrencyBar>()->m_DataType =
        Corvane::Data::Local::PlayerDataType::TempData;
    EXPECT_EQ(ui->FindCurrencyBar(), level->GetTransform());
    level->SetActive(false);
    EXPECT_EQ(ui->FindCurrencyBar(), bar->GetTransform());
    ui->CurrencyBar = Platform::Ref<Platform::Transform>(canvas->GetTransform());
    EXPECT_EQ(ui->FindCurrencyBar(), canvas->GetTransform());
}

TEST_F(Collectibles, WithoutTheInterfaceAPieceStillPays) {
    // Removes the controller together with its object, so `ui` must not be used after this.
    world->Destroy(ui->GetGameObject());
    Enter(*money, *member);
    host->RunFrames(10);
    EXPECT_EQ(LevelCoins(), 5);
}

TEST_F(Collectibles, WithoutAnIncomeUpgradeAPiecePaysItsBaseAndSaysWhy) {
    // With no upgrade entry to read, the income factor falls back to 1 and the piece pays 5 × 1.
    // The capture starts before the touch because the error is logged during it.
    remote->m_IncrementalData.m_List.clear();
    TestSupport::LogCapture log;
    Enter(*money, *member);
    EXPECT_EQ(LevelCoins(), 5);
    EXPECT_TRUE(log.Contains("\"Income\"", Platform::LogKind::Error));
}

// Both members start away from the piece and get two frames there, so that moving in counts as a
// new contact. The second arrives one frame after the first; paying for it too would give 10.
TEST_F(Collectibles, ARealContactCollectsOnceEvenWithTwoMembers) {
    Platform::SphereCollider* second = MakeMember(*gang, "Second");
    member->GetTransform()->SetPosition({0, 0, 5});
    second->GetTransform()->SetPosition({0, 0, 6});
    host->RunFrames(2);
    member->GetTransform()->SetPosition({0, 0, 0.2f});
    host->RunFrames(1);
    second->GetTransform()->SetPosition({0, 0, -0.2f});
    host->RunFrames(1);
    EXPECT_EQ(LevelCoins(), 5);
}

TEST_F(Collectibles, FlyingIntoTheGangReparentsAndAimsAtTheGangOrigin) {
    auto* fly = money->GetGameObject()->AddComponent<Platform::FeedbackPlayer>();
    auto& move = fly->AddEffect<Platform::PositionEffect>("Position");
    move.AnimatePositionTarget = Platform::Ref<Platform::GameObject>(money->GetGameObject());
    // Local space makes the move relative to the new parent, so a destination of zero is the
    // gang's origin wherever the gang stands.
    move.Space = Platform::PositionEffect::Spaces::Local;
    money->FlyFeedbacks = Platform::Ref<Platform::FeedbackPlayer>(fly);
    money->GetTransform()->SetPosition({1, 2, 40});

    money->FlyController();  // not asked to fly yet
    EXPECT_EQ(money->GetTransform()->Parent(), nullptr);

    money->ShouldFly = true;
    money->FlyController();
    EXPECT_EQ(money->GetTransform()->Parent(), gang->GetTransform());
    // Reparenting keeps the world position: (1, 2, 40) - (0, 0, 50) = (1, 2, -10), so the flight
    // starts where the piece was seen and does not jump.
    EXPECT_EQ(move.InitialPosition, glm::vec3(1, 2, -10));  // the gang stands at z = 50
    EXPECT_EQ(move.DestinationPosition, glm::vec3(0));
    host->RunFrames(30);
    EXPECT_NEAR(glm::length(money->GetTransform()->LocalPosition()), 0.0f, 1e-4f);
}

// On a real canvas the image is drawn by its rectangle, so it must end drawn where the bar is drawn.
TEST_F(Collectibles, OnACanvasTheImageIsDrawnFlyingIntoTheBar) {
    Platform::GameObject* root = world->CreateObject("Interface");
    root->AddComponent<Platform::Canvas>();
    Platform::GameObject* hud = world->CreateObject("HUD", root->GetTransform());
    hud->AddComponent<Platform::RectTransform>()->Stretch();
    Platform::GameObject* holder = world->CreateObject("Money UI", hud->GetTransform());
    holder->AddComponent<Platform::RectTransform>();
    Platform::GameObject* coins = world->CreateObject("Coins", hud->GetTransform());
    auto* coinsRect = coins->AddComponent<Platform::RectTransform>();
    coinsRect->anchorMin = coinsRect->anchorMax = {1, 1};
    coinsRect->anchoredPosition = {-150, -100};
    // Here the effect moves the image's root, which carries the rectangle, and not a child as in
    // the fixture's template.
    world->Templates().Register("TestCanvasImage", Platform::Json::parse(R"({"name": "Money Image",
        "components": [{"type": "RectTransform", "sizeDelta": {"x": 80, "y": 80}}, {"type": "Image"},
            {"type": "FeedbackPlayer", "Feedbacks": [{"type": "PositionEffect", "Label": "Position",
                "AnimatePositionTarget": "Money Image", "Mode": 2, "AnimatePositionDuration": 0.5}]}]})"));
    auto* controller = holder->AddComponent<MoneyUIController>();
    controller->MoneyImageObject.name = "TestCanvasImage";
    controller->MoneyImageObject.root =
        Platform::Ref<Platform::GameObject>(world->Templates().Get("TestCanvasImage"));
    // Assigned by hand because this "Coins" object has only a rectangle and no CurrencyBar that a
    // search could find.
    controller->CurrencyBar = Platform::Ref<Platform::Transform>(coins->GetTransform());

    controller->CreateMoney();
    host->RunFrames(6);
    Platform::GameObject* image = root->GetTransform()->Find("Money Image")->GetGameObject();
    Platform::UiRect start, bar, end;
    ASSERT_TRUE(Corvane::UI::CanvasSpace::RectOf(*image, start));
    ASSERT_TRUE(Corvane::UI::CanvasSpace::RectOf(*coins, bar));
    host->RunFrames(28);  // 0.56 s after it appeared: the move is over, the image not yet removed
    ASSERT_TRUE(Corvane::UI::CanvasSpace::RectOf(*image, end));
    // The start must be far from the bar, or an image created on top of it would pass the next
    // check without moving.
    EXPECT_GT(glm::length(start.Center() - bar.Center()), 100.0f);
    EXPECT_LT(glm::length(end.Center() - bar.Center()), 0.5f);
}

class Hats : public TrackTest::TrackWorld {
protected:
    Hats() {
        gang = MakeGang();
        hat = MakeInteractable<Collectible_Hat>("Hat");
        hat->m_DestroyOnInteraction = true;
    }
    // Returns a reference into the player's data, so tests can both read the flag and set it.
    bool& IsHatOn() { return player->m_Data.m_Settings.IsHatOn; }

    GangSettings* gang = nullptr;
    Collectible_Hat* hat = nullptr;
};

// The first touch comes before release and must leave the flag alone; it must also leave the
// trigger usable for the second touch.
TEST_F(Hats, AReleasedHatSetsTheSavedFlagAndCloses) {
    Enter(*hat, *MakeMember(*gang));
    EXPECT_FALSE(IsHatOn());
    hat->CanCollect = true;
    Enter(*hat, *MakeMember(*gang));
    EXPECT_TRUE(IsHatOn());
    EXPECT_FALSE(TriggerOf(*hat)->enabled);
}

TEST_F(Hats, ALevelStartedWithTheHatTakenShowsNoHat) {
    // Lets the first hat start while the flag is still off. Without this frame both hats would
    // start with it set.
    host->RunFrames(1);
    EXPECT_TRUE(hat->IsAlive());
    IsHatOn() = true;
    // Held through a Ref, which turns false once the hat is destroyed; a plain pointer could not
    // be tested after that.
    const Platform::Ref<Collectible_Hat> later(MakeInteractable<Collectible_Hat>("Later Hat"));
    host->RunFrames(1);
    EXPECT_FALSE(later);
    EXPECT_TRUE(hat->IsAlive());  // only the first start looks at the flag
}

}  // namespace
