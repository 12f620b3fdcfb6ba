// The upgrade button: its looks and texts against the coin balance and the upgrade tables, and what a
// click buys and reports. Both the framework's button and the game's type run every case.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/IncrementalManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "support/LogCapture.h"
#include "ui/CoreButton.h"
#include "ui/IncrementalPropertyButton.h"
#include "ui/PropertyBtn.h"
#include "ui/RewardUiWorld.h"

using Corvane::Core::UI::CoreButton;
using Corvane::IncrementalIdle::IncrementalManager;
using Corvane::IncrementalIdle::IncrementalProperty;
using Corvane::UI::PropertyBtn;
using EconomyTest::MakeProperty;
using Platform::Ref;

namespace {

// Moves a coin balance and a level index against small upgrade tables, then reads back the active
// look, the labels, the clickability and the recorded events. The typed tests wire a button by
// hand through Make, while the template tests instantiate the one from the content directory.
// Balance and tables are shared data that tests write directly, so a button shows a change only
// when it starts, is clicked, gets UpdateState or runs a frame with automatic updates.
enum class Look { Valid, Invalid, Free, Max };

template <class Button>
class PropertyBtnTest : public RewardUiTest::RewardUiWorld {
protected:
    PropertyBtnTest() {
        // Each pair is a level's price and value, and the button describes the entry after the
        // current index: at index 0 Power offers its second entry and reads 100 and +2. Income has
        // no entry after its first.
        remote->m_IncrementalData.m_List = {MakeProperty("Power", {{0, 1.0f}, {100, 2.0f}, {1500, 3.5f}}),
                                            MakeProperty("Income", {{0, 1.0f}})};
        manager = world->CreateObject("Upgrades")->AddComponent<IncrementalManager>();
        manager->Init();
    }

    // A button for `id`, started (its first-start hook has run).
    PropertyBtn& Make(const std::string& id, bool autoUpdate = false, bool pretty = false) {
        Platform::GameObject* object = Element("Upgrade", nullptr, {0, 0}, {300, 400});
        // Kept inactive while it is wired, so that the start hook does not run before the
        // references, the id and the flags are in place.
        object->SetActive(false);
        button = object->AddComponent<CoreButton>();
        auto* upgrade = object->AddComponent<Button>();
        upgrade->m_Btn = Ref<CoreButton>(button);
        // Each look gets its own child, so that their active flags can be read separately. Inside
        // the loop, name hides the label member.
        for (auto [name, ref] :
             {std::pair{"Valid", &upgrade->m_ValidState}, std::pair{"Invalid", &upgrade->m_InValidState},
              std::pair{"Free", &upgrade->m_FreeState}, std::pair{"Max", &upgrade->m_MaxState}})
            *ref = Ref<Platform::GameObject>(Element(name, object, {0, 0}, {300, 400}));
        // An active free look makes OnClick do nothing and would count as a second look in
        // ShownLook, so it starts off.
        upgrade->m_FreeState->SetActive(false);
        cost = Label(*object, "Cost", upgrade->m_CostTexts);
        value = Label(*object, "Value", upgrade->m_ValueTexts);
        level = Label(*object, "Level", upgrade->m_LevelTexts);
        name = Label(*object, "Name", upgrade->m_PropertyNameTexts);
        name->text = "written in content";
        upgrade->m_PropertyId = id;
        upgrade->m_AutoUpdate = autoUpdate;
        upgrade->m_PrettyValue = pretty;
        button->m_OnClick.AddListener([upgrade] { upgrade->OnClick(); });
        object->SetActive(true);
        host->RunFrames(1);
        return *upgrade;
    }

    Platform::TextLabel* Label(Platform::GameObject& parent, const std::string& labelName,
                               std::vector<Ref<Platform::TextLabel>>& list) {
        auto* label = Element(labelName, &parent, {0, 0}, {200, 60})->AddComponent<Platform::TextLabel>();
        list.emplace_back(label);
        return label;
    }

    // The count check does not stop the test: with no look active it records a failure and returns
    // Free, so that front is not called on an empty vector.
    static Look ShownLook(const PropertyBtn& upgrade) {
        std::vector<Look> active;
        if (upgrade.m_ValidState->ActiveSelf()) active.push_back(Look::Valid);
        if (upgrade.m_InValidState->ActiveSelf()) active.push_back(Look::Invalid);
        if (upgrade.m_FreeState->ActiveSelf()) active.push_back(Look::Free);
        if (upgrade.m_MaxState->ActiveSelf()) active.push_back(Look::Max);
        EXPECT_EQ(active.size(), 1u) << "exactly one look is shown";
        return active.empty() ? Look::Free : active.front();
    }

    int64_t& Coins() { return player->m_Data.m_Currencies.m_Coin.m_Value; }
    // Depends on Power being first in the constructor's list. An index set here is what the button
    // shows at its next refresh, and a purchase moves it.
    IncrementalProperty& Power() { return remote->m_IncrementalData.m_List[0]; }

    IncrementalManager* manager = nullptr;
    // This pointer and the label pointers below belong to the button made last. A test with two
    // buttons has to save the first one's before it calls Make again.
    CoreButton* button = nullptr;
    Platform::TextLabel* cost = nullptr;
    Platform::TextLabel* value = nullptr;
    Platform::TextLabel* level = nullptr;
    Platform::TextLabel* name = nullptr;
};

using ButtonTypes = ::testing::Types<PropertyBtn, IncrementalPropertyButton>;
TYPED_TEST_SUITE(PropertyBtnTest, ButtonTypes);

// Covers both sides of the price limit: 99 coins against 100 and 1499 against 1500 are too few.
// The level text counts from one and the index from zero, so index 1 reads Level 2.
TYPED_TEST(PropertyBtnTest, LooksAndTextsFollowTheBalanceAgainstTheNextPrice) {
    struct Case {
        int64_t coins;
        int32_t index;
        Look look;
        bool interactable;
        const char* cost;
        const char* value;
        const char* level;
    };
    const Case cases[] = {
        {0, 0, Look::Invalid, false, "100", "+2", "Level 1"},
        {99, 0, Look::Invalid, false, "100", "+2", "Level 1"},
        {100, 0, Look::Valid, true, "100", "+2", "Level 1"},  // an equal balance is enough
        {5000, 1, Look::Valid, true, "1500", "+3.5", "Level 2"},
        {1499, 1, Look::Invalid, false, "1500", "+3.5", "Level 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", index " + std::to_string(c.index));
        // Balance and index are set before Make because this button does not update itself; it
        // takes them in when it starts.
        this->Coins() = c.coins;
        this->Power().m_CurrentValueIndex = c.index;
        PropertyBtn& upgrade = this->Make("Power");
        EXPECT_EQ(this->ShownLook(upgrade), c.look);
        EXPECT_EQ(this->button->interactable, c.interactable);
        EXPECT_EQ(this->cost->text, c.cost);
        EXPECT_EQ(this->value->text, c.value);
        EXPECT_EQ(this->level->text, c.level);
        EXPECT_EQ(this->name->text, "written in content") << "property names are never written";
    }
}

TYPED_TEST(PropertyBtnTest, PrettyPricesUseTheShortForm) {
    this->Power().m_CurrentValueIndex = 1;
    this->Make("Power", false, true);
    EXPECT_EQ(this->cost->text, "1.5K");
    this->Make("Power", false, false);
    EXPECT_EQ(this->cost->text, "1500");
}

// Index 2 is the last of three entries, so there is no next price to write and only the look and
// the clickability change. The texts from index 0 stay, even Level 1.
TYPED_TEST(PropertyBtnTest, AtTheMaximumTheMaxLookShowsAndTheTextsKeepTheirLastContent) {
    this->Coins() = 100;
    PropertyBtn& upgrade = this->Make("Power");
    this->Power().m_CurrentValueIndex = 2;
    upgrade.UpdateState();
    EXPECT_EQ(this->ShownLook(upgrade), Look::Max);
    EXPECT_FALSE(this->button->interactable);
    EXPECT_EQ(this->cost->text, "100");
    EXPECT_EQ(this->value->text, "+2");
    EXPECT_EQ(this->level->text, "Level 1");

    PropertyBtn& single = this->Make("Income");
    EXPECT_EQ(this->ShownLook(single), Look::Max) << "a table of one level starts at its maximum";
}

// Buys the 100 coin entry: 250 falls to 150 and the index goes from 0 to 1. The event carries the
// new index, 1, and not the 2 shown on the label.
TYPED_TEST(PropertyBtnTest, AClickBuysTheNextLevelAndReportsIt) {
    this->Coins() = 250;
    PropertyBtn& upgrade = this->Make("Power");
    this->Press(*this->button);
    EXPECT_EQ(this->Coins(), 150);
    EXPECT_EQ(this->Power().m_CurrentValueIndex, 1);
    ASSERT_EQ(this->CustomEvents("upgrade_Power"), 1u);
    EXPECT_EQ(this->analytics->OfKind(Platform::AnalyticsEventKind::Custom).back().level, 1);
    // Refreshed after its own click: the next price is out of reach now.
    EXPECT_EQ(this->ShownLook(upgrade), Look::Invalid);
    EXPECT_EQ(this->cost->text, "1500");
    EXPECT_EQ(this->level->text, "Level 2");
}

// The event counts taps and not purchases: with 10 coins against a price of 100 nothing is bought,
// yet it is sent. The click also refreshes the outdated look.
TYPED_TEST(PropertyBtnTest, AClickRefusedForLackOfCoinsStillReportsTheTap) {
    this->Coins() = 100;
    PropertyBtn& upgrade = this->Make("Power");
    this->Coins() = 10;  // spent elsewhere: the look still says affordable
    EXPECT_EQ(this->ShownLook(upgrade), Look::Valid);
    this->Press(*this->button);
    EXPECT_EQ(this->Coins(), 10);
    EXPECT_EQ(this->Power().m_CurrentValueIndex, 0);
    EXPECT_EQ(this->CustomEvents("upgrade_Power"), 1u);
    EXPECT_EQ(this->ShownLook(upgrade), Look::Invalid);
}

// The 500 coins would pay for the 100 coin entry, so only the active free look can hold the
// purchase back.
TYPED_TEST(PropertyBtnTest, WhileTheFreeLookIsActiveAClickDoesNothing) {
    this->Coins() = 500;
    PropertyBtn& upgrade = this->Make("Power");
    upgrade.m_FreeState->SetActive(true);
    upgrade.OnClick();
    EXPECT_EQ(this->Coins(), 500);
    EXPECT_EQ(this->CustomEvents("upgrade_Power"), 0u);
}

// The true argument changes the event's name to the rw_ form but does not waive the price: 100
// coins still fall to 0.
TYPED_TEST(PropertyBtnTest, ARewardedPurchaseGoesThroughTheSameCoinCheck) {
    this->Coins() = 100;
    PropertyBtn& upgrade = this->Make("Power");
    upgrade.IncrementValue(true);
    EXPECT_EQ(this->Coins(), 0);
    EXPECT_EQ(this->CustomEvents("rw_upgrade_Power"), 1u);
    EXPECT_EQ(this->CustomEvents("upgrade_Power"), 0u);
}

// Both buttons show Power and start below its price. Once the balance is 100, one frame is enough
// for the updating one, while the other keeps the look from its start.
TYPED_TEST(PropertyBtnTest, OnlyAnAutoUpdatingButtonFollowsTheBalanceEveryFrame) {
    PropertyBtn& still = this->Make("Power", false);
    CoreButton* stillButton = this->button;
    PropertyBtn& following = this->Make("Power", true);
    this->Coins() = 100;
    this->host->RunFrames(1);
    EXPECT_EQ(this->ShownLook(following), Look::Valid);
    EXPECT_TRUE(this->button->interactable);
    EXPECT_EQ(this->ShownLook(still), Look::Invalid);
    EXPECT_FALSE(stillButton->interactable);
}

// Automatic updating is on, so ten more frames give the button every chance to repeat the report.
TYPED_TEST(PropertyBtnTest, AnUnknownIdShowsTheUnaffordableLookAndIsReportedOnce) {
    // Must exist before Make, whose frame already starts the button and can log the report.
    TestSupport::LogCapture log;
    PropertyBtn& upgrade = this->Make("Speed", true);
    this->host->RunFrames(10);
    EXPECT_EQ(this->ShownLook(upgrade), Look::Invalid);
    EXPECT_FALSE(this->button->interactable);
    size_t reports = 0;
    for (const auto& line : log.lines)
        if (line.text.find("Property Not Found (Speed)") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
}

// The content's upgrade button, with its id overridden the way a scene places it.
class UpgradeButtonTemplate : public RewardUiTest::RewardUiWorld {};

// With 90 coins the 80 coin entry is affordable and leaves 10, which is below the next price of
// 200, so the look turns unaffordable.
TEST_F(UpgradeButtonTemplate, APressOnTheContentButtonBuysItsProperty) {
    world->SetContentRoot(GR_CONTENT_DIR);
    remote->m_IncrementalData.m_List = {MakeProperty("Power", {{0, 1.0f}, {100, 2.0f}}),
                                        MakeProperty("Fire Rate", {{0, 0.5f}, {80, 0.75f}, {200, 1.0f}})};
    world->CreateObject("Upgrades")->AddComponent<IncrementalManager>()->Init();
    player->m_Data.m_Currencies.m_Coin.m_Value = 90;
    Platform::GameObject* source = world->Templates().Get("UpgradeButton");
    ASSERT_NE(source, nullptr);
    Platform::GameObject* copy = world->Instantiate(*source);
    auto* upgrade = copy->GetComponent<IncrementalPropertyButton>();
    ASSERT_NE(upgrade, nullptr);
    // Set after the copy is made but before the frame that starts it, so that the first refresh
    // already uses this id.
    upgrade->m_PropertyId = "Fire Rate";
    host->RunFrames(1);
    ASSERT_EQ(upgrade->m_ValueTexts.size(), 1u);
    EXPECT_EQ(upgrade->m_ValueTexts[0]->text, "+0.75");
    EXPECT_EQ(upgrade->m_CostTexts[0]->text, "80");
    EXPECT_TRUE(upgrade->m_ValidState->ActiveSelf());

    Press(*copy->GetComponent<CoreButton>());
    EXPECT_EQ(player->m_Data.m_Currencies.m_Coin.m_Value, 10);
    EXPECT_EQ(remote->m_IncrementalData.m_List[1].m_CurrentValueIndex, 1);
    EXPECT_EQ(CustomEvents("upgrade_Fire Rate"), 1u);
    host->RunFrames(1);
    EXPECT_TRUE(upgrade->m_InValidState->ActiveSelf());
    EXPECT_EQ(upgrade->m_LevelTexts[0]->text, "Level 2");
}

// What the button says of its next level is the one short number form of the whole interface: the
// first Power step of 50 reads "+50" (not a float's shortest form, "5e+01"), a large one "+1.5K".
TEST_F(UpgradeButtonTemplate, TheNextValueIsWrittenInTheShortNumberForm) {
    world->SetContentRoot(GR_CONTENT_DIR);
    // The press pays 40 of the 1000 coins for the 50 entry, which makes the 1500 entry the next
    // value to show.
    remote->m_IncrementalData.m_List = {MakeProperty("Power", {{0, 0.0f}, {40, 50.0f}, {45, 1500.0f}})};
    world->CreateObject("Upgrades")->AddComponent<IncrementalManager>()->Init();
    player->m_Data.m_Currencies.m_Coin.m_Value = 1000;
    Platform::GameObject* copy = world->Instantiate(*world->Templates().Get("UpgradeButton"));
    auto* upgrade = copy->GetComponent<IncrementalPropertyButton>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->m_PropertyId = "Power";
    host->RunFrames(1);
    ASSERT_EQ(upgrade->m_ValueTexts.size(), 1u);
    EXPECT_EQ(upgrade->m_ValueTexts[0]->text, "+50");
    Press(*copy->GetComponent<CoreButton>());
    host->RunFrames(1);
    EXPECT_EQ(upgrade->m_ValueTexts[0]->text, "+1.5K");
}

}  // namespace
