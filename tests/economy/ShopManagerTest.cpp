/*
 * Drives the shop manager through payments, level unlocks and equipping, and checks each result in
 * three places: the item, the coins with their transactions, and the shop records of the player's
 * save. The fixture sets up the items and an event manager but no shop manager. Each test starts
 * that itself, because starting it reads the save, and saved records must be written before then.
 * Later changes flow the other way, from the items into the records.
 */
#include <gtest/gtest.h>

#include "data/shop/ShopWorld.h"
#include "economy/ShopManager.h"
#include "flow/EventManager.h"

namespace {

using Corvane::Managers::ShopManager;
using Platform::AnalyticsEventKind;
using ShopTest::ShopItem;

class ShopManagerTest : public ShopTest::ShopWorld {
protected:
    ShopManagerTest() {
        world->CreateObject("EventManager")->AddComponent<Corvane::Managers::EventManager>();
        // Bought from the start, which makes it the default of its category. Items given no
        // category here are found under "outfit".
        classic = AddItem({.id = "classic", .price = 0, .state = ShopItem::State::Purchased});
        red = AddItem({.id = "red", .price = 60});
        // Paid in three steps of 100, so it passes through partly paid states that red, bought in
        // one payment, never has.
        gold = AddItem({.id = "gold", .price = 300, .saveUpStep = 100});
        lime = AddItem({.id = "lime",
                        .price = 50,
                        .state = ShopItem::State::Locked,
                        .unlock = ShopItem::UnlockMethod::Progressive,
                        .unlockLevel = 3});
        cap = AddItem({.id = "cap", .category = "hat", .price = 0, .payout = ShopItem::PayoutMethod::Ads});
    }

    ShopManager* StartManager() { return world->CreateObject("ShopManager")->AddComponent<ShopManager>(); }
    int64_t& Coins() { return player->m_Data.m_Currencies.m_Coin.m_Value; }

    ShopItem *classic, *red, *gold, *lime, *cap;
};

TEST_F(ShopManagerTest, BuyingPaysThroughTheCoinOperationsAsAShopTransactionNamingTheItem) {
    ShopManager* manager = StartManager();
    Coins() = 100;
    ASSERT_TRUE(manager->Pay(*red));
    EXPECT_TRUE(red->IsPurchased());
    EXPECT_EQ(Coins(), 40);
    const auto transactions = analytics->OfKind(AnalyticsEventKind::Transaction);
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].currency, "coin");
    EXPECT_EQ(transactions[0].amount, -60);
    EXPECT_EQ(transactions[0].balance, 40);
    EXPECT_EQ(transactions[0].source, "shop");
    EXPECT_EQ(transactions[0].ToJson()["params"]["item"], "red");
    // The record follows at once, ready for the next save.
    ASSERT_EQ(player->m_Data.m_ShopData.m_Items.size(), 1u);
    EXPECT_EQ(player->m_Data.m_ShopData.m_Items[0].m_State, 3);
}

TEST_F(ShopManagerTest, SavingUpPaysOneStepAtATimeAndAnUnaffordableStepPaysNothing) {
    ShopManager* manager = StartManager();
    Coins() = 250;
    // The amount due is one step, not the full 300.
    EXPECT_EQ(ShopManager::PayNow(*gold), 100);
    ASSERT_TRUE(manager->Pay(*gold));
    ASSERT_TRUE(manager->Pay(*gold));
    EXPECT_EQ(gold->m_DynamicData.m_PaidAmount, 200);
    EXPECT_FALSE(gold->IsPurchased());
    // Two steps took 250 down to 50, less than the next 100. The refusal leaves both the coins and
    // the 200 already paid as they were.
    EXPECT_FALSE(manager->Pay(*gold));
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(player->m_Data.m_ShopData.m_Items.at(0).m_PaidAmount, 200);
    Coins() = 100;
    // 200 and 100 make the full price, so this step completes the purchase. The refused attempt
    // left no transaction, hence three in all.
    ASSERT_TRUE(manager->Pay(*gold));
    EXPECT_TRUE(gold->IsPurchased());
    EXPECT_EQ(analytics->OfKind(AnalyticsEventKind::Transaction).size(), 3u);
}

TEST_F(ShopManagerTest, LockedItemsAndBoughtOnesTakeNoPayment) {
    ShopManager* manager = StartManager();
    Coins() = 1000;
    // There are coins enough for the price of 50, so only the locked state can be the reason for
    // the refusal.
    EXPECT_FALSE(manager->Pay(*lime));
    EXPECT_FALSE(manager->Pay(*classic));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(analytics->OfKind(AnalyticsEventKind::Transaction).empty());
}

TEST_F(ShopManagerTest, AnAdItemWithoutAnAdsManagerIsGrantedAtOnce) {
    ShopManager* manager = StartManager();
    ASSERT_TRUE(manager->Pay(*cap));
    EXPECT_TRUE(cap->IsPurchased());
    const auto transactions = analytics->OfKind(AnalyticsEventKind::Transaction);
    ASSERT_EQ(transactions.size(), 1u);
    // Nothing is paid, yet the grant is still recorded as a shop transaction.
    EXPECT_EQ(transactions[0].amount, 0);
    EXPECT_EQ(transactions[0].source, "shop");
}

TEST_F(ShopManagerTest, ProgressiveItemsUnlockWhenTheTapToPlayScreenOfTheirLevelComesUp) {
    StartManager();
    // The event's index counts from zero and the unlock level from one: index 1 is level 2, still
    // short of 3, while index 2 below is level 3.
    Corvane::Managers::EventManager::TriggerEvent("WaitTapToPlayStart", {{"levelindex", int32_t{1}}});
    EXPECT_EQ(lime->GetState(), ShopItem::State::Locked);
    Corvane::Managers::EventManager::TriggerEvent("WaitTapToPlayStart", {{"levelindex", int32_t{2}}});
    EXPECT_EQ(lime->GetState(), ShopItem::State::Unlocked);
    // Comparing the whole list also shows that the first event announced nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"unlocked lime"}));
    EXPECT_EQ(player->m_Data.m_ShopData.m_Items.at(0).m_Id, "lime");
}

TEST_F(ShopManagerTest, TheSaveIsReadOnceAndEquippingNeedsABoughtItem) {
    // State 3 is how a bought item is stored, as the purchase of red shows above. It has to be set
    // before the manager starts.
    player->m_Data.m_ShopData.m_Items = {{"red", 3, 60}};
    ShopManager* manager = StartManager();
    EXPECT_TRUE(red->IsPurchased());
    // Until a choice is made the category's first bought item is worn.
    EXPECT_EQ(ShopManager::EquippedItem("outfit"), classic);
    int equipped = 0;
    manager->onItemEquipped.Connect([&](ShopItem&) { ++equipped; });
    EXPECT_FALSE(manager->Equip(*gold));
    ASSERT_TRUE(manager->Equip(*red));
    // Counts both attempts: the refused one for gold, which is not bought, raised no notice.
    EXPECT_EQ(equipped, 1);
    EXPECT_TRUE(ShopManager::IsEquipped(*red));
    EXPECT_FALSE(ShopManager::IsEquipped(*classic));
    EXPECT_EQ(player->m_Data.m_ShopData.m_Equipped.at(0).m_Id, "red");

    // Enabled again, it does not read the save over what happened since.
    red->Lock();
    // Off and on again makes the same manager run its enabling a second time, which a newly
    // created one would not show.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(red->GetState(), ShopItem::State::Locked);
    // A saved choice that is no longer bought falls back to the default.
    EXPECT_EQ(ShopManager::EquippedItem("outfit"), classic);
}

}  // namespace
