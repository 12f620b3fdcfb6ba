/*
 * Checks how shop items take payments and change state, and how the catalogue answers queries and
 * drops entries it cannot use. Each test fills the fixture's in-memory shop with AddItem, then
 * drives the items or the shop directly. The shop's callbacks append to calls, so one comparison
 * covers which events fired, their arguments and their order. CheckItems edits m_Items in place,
 * which is why its test reads the list again afterwards.
 */
#include <limits>

#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "support/LogCapture.h"

namespace {

using ShopTest::ShopItem;
using Strings = std::vector<std::string>;

class ShopCatalogueTest : public ShopTest::ShopWorld {};

// The payments add up to 60 + 70 = 130, but the paid amount is held at the price of 100. The
// payout callback still gets the offered 70, not the 40 that was needed, and it comes before the
// purchase callback.
TEST_F(ShopCatalogueTest, AnOverpaymentIsAnnouncedWholeAndThePurchaseKeepsExactlyThePrice) {
    ShopItem* item = AddItem({.id = "red", .price = 100});
    item->Payout(60);
    EXPECT_EQ(item->GetState(), ShopItem::State::Unlocked);
    item->Payout(70);
    EXPECT_EQ(calls, (Strings{"payout red 60", "payout red 70", "purchased red"}));
    EXPECT_EQ(item->m_DynamicData.m_PaidAmount, 100);
    EXPECT_EQ(item->GetState(), ShopItem::State::Purchased);
}

TEST_F(ShopCatalogueTest, APaymentOfNothingBuysAFreeItem) {
    ShopItem* item = AddItem({.id = "free", .price = 0});
    item->Payout(0);
    EXPECT_EQ(calls, (Strings{"payout free 0", "purchased free"}));
    EXPECT_TRUE(item->IsPurchased());
}

TEST_F(ShopCatalogueTest, NegativeOrOverflowingPaymentsChangeNothingAndAreLogged) {
    ShopItem* item = AddItem({.id = "gold", .price = std::numeric_limits<int32_t>::max()});
    // The 10 already paid makes the second amount overflow: 10 + 2147483647 does not fit in
    // int32_t. From 0 the same amount would just equal the price.
    item->m_DynamicData.m_PaidAmount = 10;
    for (int32_t amount : {-1, std::numeric_limits<int32_t>::max()}) {
        TestSupport::LogCapture log;
        item->Payout(amount);
        EXPECT_TRUE(log.Contains("gold", Platform::LogKind::Error)) << amount;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(item->m_DynamicData.m_PaidAmount, 10);
    EXPECT_EQ(item->GetState(), ShopItem::State::Unlocked);
}

TEST_F(ShopCatalogueTest, StateChangesRaiseTheirCallbacks) {
    ShopItem* item = AddItem({.id = "hat", .state = ShopItem::State::Locked});
    item->Unlock();
    EXPECT_EQ(item->GetState(), ShopItem::State::Unlocked);
    item->Lock();
    EXPECT_EQ(item->GetState(), ShopItem::State::Locked);
    // A direct purchase skips Unlocked, raises no payout callback and fills the paid amount up to
    // the default price of 100.
    item->Purchase();
    EXPECT_EQ(calls, (Strings{"unlocked hat", "locked hat", "purchased hat"}));
    EXPECT_EQ(item->m_DynamicData.m_PaidAmount, 100);
}

TEST_F(ShopCatalogueTest, NextLockedItemLooksAtTheUnlockLevelBeyondTheLevelNumberOnly) {
    AddItem({.id = "five", .category = "hat", .unlockLevel = 5});
    AddItem({.id = "six", .category = "hat", .state = ShopItem::State::Purchased, .unlockLevel = 6});
    AddItem({.id = "seven", .category = "theme", .unlockLevel = 7});
    // Level index 4 is level number 5: an item of level 5 is reached, whatever the states say.
    ASSERT_NE(shop->GetNextLockedItem(4), nullptr);
    EXPECT_EQ(shop->GetNextLockedItem(4)->ItemId(), "six");
    EXPECT_EQ(shop->GetNextLockedItem(4, "theme")->ItemId(), "seven");
    EXPECT_EQ(shop->GetNextLockedItem(4, "outfit"), nullptr);
    // Index 6 is level number 7, and an item of level 7 is not beyond it, so nothing is left to
    // find.
    EXPECT_EQ(shop->GetNextLockedItem(6), nullptr);
    EXPECT_EQ(shop->GetNextLockedItem(3, "hat")->ItemId(), "five");
}

TEST_F(ShopCatalogueTest, CategoryItemsComeInCatalogueOrder) {
    AddItem({.id = "a", .category = "hat"});
    AddItem({.id = "b", .category = "theme"});
    AddItem({.id = "c", .category = "hat"});
    std::vector<std::string> ids;
    for (const ShopItem* item : shop->GetCategoryItems("hat"))
        ids.push_back(item->ItemId());
    EXPECT_EQ(ids, (Strings{"a", "c"}));
    EXPECT_TRUE(shop->GetCategoryItems("nothing").empty());
}

TEST_F(ShopCatalogueTest, BrokenItemsAreLeftOutWithALogLineAndTheRestLoad) {
    AddItem({.id = "good"});
    AddItem({.id = ""});
    AddItem({.id = "cheap", .price = -5});
    AddItem({.id = "odd", .category = "shoes"});
    AddItem({.id = "good"});
    ShopItem* badState = AddItem({.id = "state"});
    badState->m_DynamicData.m_State = static_cast<ShopItem::State>(0);
    AddItem({.id = "fine", .category = "theme"});
    // The check has to remove this null reference, or the loop below would dereference it. Of the
    // eight entries six go, and of the two called "good" the first one stays.
    shop->m_Items.emplace_back(nullptr);

    TestSupport::LogCapture log;
    EXPECT_EQ(shop->CheckItems(), 6);
    std::vector<std::string> ids;
    for (const auto& ref : shop->m_Items)
        ids.push_back(ref->ItemId());
    EXPECT_EQ(ids, (Strings{"good", "fine"}));
    for (const char* fault : {"no id", "negative price", "unknown category \"shoes\"",
                              "repeats the id \"good\"", "unknown state", "is missing"})
        EXPECT_TRUE(log.Contains(fault, Platform::LogKind::Error)) << fault;
    // A second check finds nothing more.
    EXPECT_EQ(shop->CheckItems(), 0);
}

}  // namespace
