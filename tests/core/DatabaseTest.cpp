/*
 * Checks the name lookup of a database asset and how such an asset is read from content and found
 * by its type. Each database is an asset holding a list of references to item assets, and the
 * lookup compares the items' asset names. Both types must be registered before JSON can name them,
 * so the suite does that once ahead of its tests.
 */
#include "core/Database.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/AssetDatabase.h"
#include "platform/TypeRegistry.h"

namespace {

struct Item final : Platform::SettingsAsset {
    int32_t price = 0;
    // The visitor links the JSON key to the member; the content test relies on it to read 5 into
    // price.
    template <class V>
    void Fields(V& v) {
        v("price", price);
    }
};

// Passes itself as the first argument, so that Instance() yields this very type.
struct ItemDB final : Corvane::Core::Data::Database<ItemDB, Item> {};

class DatabaseTest : public testing::Test {
protected:
    // Runs once for the suite, as the registry is global while each test gets its own world.
    static void SetUpTestSuite() {
        Platform::TypeRegistry::Global().AddAsset<Item>("CoreTest.Item");
        Platform::TypeRegistry::Global().AddAsset<ItemDB>("CoreTest.ItemDB");
    }

    Item* MakeItem(const std::string& name, int32_t price) {
        Item* item = world.Assets().Create<Item>(name);
        item->price = price;
        return item;
    }

    Platform::World world;
};

TEST_F(DatabaseTest, GetItemMatchesTheExactNameAndTheEarlierOfTwo) {
    ItemDB* db = world.Assets().Create<ItemDB>("Shop");
    Item* sword = MakeItem("Sword", 1);
    Item* shield = MakeItem("Shield", 2);
    Item* secondSword = MakeItem("Sword", 3);
    // Starts with an empty reference, which the lookup has to step over to reach the items behind
    // it. Two items share a name, so the order of the list decides: the one priced 1 wins over the
    // one priced 3.
    db->m_Items = {Platform::Ref<Item>(), sword, shield, secondSword};

    EXPECT_EQ(db->GetItem("Sword"), sword);
    EXPECT_EQ(db->GetItem("Shield"), shield);
    EXPECT_EQ(db->GetItem("sword"), nullptr) << "names compare with letter case";
    EXPECT_EQ(db->GetItem("Sword "), nullptr);
    EXPECT_EQ(db->GetItem(""), nullptr);
    EXPECT_EQ(db->GetItem("Axe"), nullptr);
}

TEST_F(DatabaseTest, EmptyListFindsNothing) {
    ItemDB* db = world.Assets().Create<ItemDB>("Shop");
    EXPECT_TRUE(db->m_Items.empty());
    EXPECT_EQ(db->GetItem("Sword"), nullptr);
}

TEST_F(DatabaseTest, ReadFromTheResourcesFolderAndFoundByType) {
    CoreTest::ScratchContent content;
    content.WriteAsset("Items/Sword.json", R"({"type": "CoreTest.Item", "price": 5})");
    content.WriteAsset("Items/Shield.json", R"({"type": "CoreTest.Item", "price": 7})");
    content.WriteAsset(
        "ShopDB.json",
        R"({"type": "CoreTest.ItemDB", "m_ItemName": "Shop", "m_Items": ["Shield", "Sword"]})");
    Platform::World contentWorld;
    contentWorld.SetContentRoot(content.Root());

    ItemDB* db = ItemDB::Instance();
    ASSERT_NE(db, nullptr);
    // The asset's name comes from its file, not from the m_ItemName value "Shop".
    EXPECT_EQ(db->Name(), "ShopDB");
    ASSERT_EQ(db->m_Items.size(), 2u);
    // The list keeps the order written in the JSON, with Shield first.
    EXPECT_EQ(db->m_Items[0]->Name(), "Shield");
    ASSERT_NE(db->GetItem("Sword"), nullptr);
    EXPECT_EQ(db->GetItem("Sword")->price, 5);
}

}  // namespace
