/*
 * Checks the exchange between the live catalogue and its saved record. RestoreItemStates carries
 * saved rows into the items, RecordItemState copies an item's state back into a row, and the
 * record travels as JSON inside GameData. Rows are matched by id and hold the state as a plain
 * integer, so a save can contain ids and states that the catalogue does not know.
 */
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "data/shop/ShopSaveSync.h"
#include "platform/Json.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Data::Local::GameData;
using Corvane::Data::Local::ShopSaveData;
using ShopTest::ShopItem;

class ShopSaveSyncTest : public ShopTest::ShopWorld {};

TEST_F(ShopSaveSyncTest, SavedStatesAreRestoredAndWhatCannotBeUsedIsIgnoredWithAWarning) {
    ShopItem* red = AddItem({.id = "red", .price = 300, .saveUpStep = 100});
    ShopItem* hat = AddItem({.id = "hat", .state = ShopItem::State::Locked});
    ShopItem* sky = AddItem({.id = "sky", .price = 50});
    ShopSaveData saved;
    // Each row is id, state, paid amount. "red" is used as it stands, with 200 of 300 paid. "gone"
    // has no item, and 7 is no known state, so "hat" stays Locked. "sky" is Purchased with 9999
    // paid, which is cut to its price of 50.
    saved.m_Items = {{"red", 2, 200}, {"gone", 3, 0}, {"hat", 7, 0}, {"sky", 3, 9999}};

    TestSupport::LogCapture log;
    Corvane::Data::RestoreItemStates(*shop, saved);
    EXPECT_EQ(red->m_DynamicData.m_PaidAmount, 200);
    EXPECT_EQ(red->GetState(), ShopItem::State::Unlocked);
    EXPECT_EQ(hat->GetState(), ShopItem::State::Locked);
    EXPECT_TRUE(sky->IsPurchased());
    EXPECT_EQ(sky->m_DynamicData.m_PaidAmount, 50);
    EXPECT_TRUE(log.Contains("\"gone\" is not in the catalogue", Platform::LogKind::Warning));
    EXPECT_TRUE(log.Contains("\"hat\" has the unknown state 7", Platform::LogKind::Warning));
    // Restoring announces nothing: it is not a change the player made.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShopSaveSyncTest, ChangesAreRecordedOnceEachAndUnknownIdsStayInTheRecord) {
    ShopItem* red = AddItem({.id = "red", .price = 300});
    ShopSaveData saved;
    saved.m_Items = {{"later", 3, 10}};
    red->Payout(100);
    Corvane::Data::RecordItemState(saved, *red);
    red->Payout(200);
    Corvane::Data::RecordItemState(saved, *red);
    // Recording "red" twice updates one row: 100 paid at first, then 100 + 200 = 300, which
    // reaches the price and gives state 3. The row "later" has no item here and must survive.
    ASSERT_EQ(saved.m_Items.size(), 2u);
    EXPECT_EQ(saved.m_Items[0].m_Id, "later");
    EXPECT_EQ(saved.m_Items[1].m_Id, "red");
    EXPECT_EQ(saved.m_Items[1].m_State, 3);
    EXPECT_EQ(saved.m_Items[1].m_PaidAmount, 300);

    Corvane::Data::SetEquippedId(saved, "outfit", "red");
    // One row is kept per category, so "blue" replaces "red". The helper gets the record without
    // the catalogue, and accepts "blue" though no item has that id.
    Corvane::Data::SetEquippedId(saved, "outfit", "blue");
    EXPECT_EQ(Corvane::Data::EquippedId(saved, "outfit"), "blue");
    EXPECT_EQ(saved.m_Equipped.size(), 1u);
    Corvane::Data::MarkHintShown(saved, "drag to steer");
    Corvane::Data::MarkHintShown(saved, "drag to steer");
    EXPECT_EQ(saved.m_ShownHints.size(), 1u);
}

TEST_F(ShopSaveSyncTest, ASaveWithoutTheShopMemberLoadsAsBeforeAndOneWithItRoundTrips) {
    GameData old;
    ASSERT_TRUE(Platform::ReadRecord(
        old, R"({"m_CurrentLevelIndex":3,"m_Currencies":{"m_Coin":{"m_Value":40}}})", "old save"));
    EXPECT_EQ(old.m_CurrentLevelIndex, 3);
    EXPECT_EQ(old.m_Currencies.m_Coin.m_Value, 40);
    EXPECT_EQ(old.m_ShopData, ShopSaveData());

    GameData record;
    record.m_ShopData.m_Items = {{"red", 3, 60}};
    record.m_ShopData.m_Equipped = {{"outfit", "red"}};
    record.m_ShopData.m_ShownHints = {"new in the shop"};
    const std::string text = Platform::WriteRecord(record);
    // The text is matched exactly, so member order and the absence of spaces count. The closing
    // braces end both m_ShopData and the record, so m_ShopData must stay the last member.
    EXPECT_NE(
        text.find(
            R"("m_ShopData":{"m_Items":[{"m_Id":"red","m_State":3,"m_PaidAmount":60}],)"
            R"("m_Equipped":[{"m_CategoryId":"outfit","m_Id":"red"}],"m_ShownHints":["new in the shop"]}})"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    GameData back;
    ASSERT_TRUE(Platform::ReadRecord(back, text, "round trip"));
    EXPECT_EQ(back, record);
}

}  // namespace
