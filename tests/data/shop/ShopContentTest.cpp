// The shipped catalogue and one written to a folder of its own, loaded as the game loads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/shop/ShopData.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Data::ShopData;
using Corvane::Data::ShopItem;

TEST(ShopContent, TheShippedCatalogueIsWholeAndEveryGroupHasSeveralPages) {
    Platform::World world;
    world.SetContentRoot(GR_CONTENT_DIR);
    world.Scenes().CreateScene("Main");
    ShopData* shop = ShopData::Instance();
    ASSERT_NE(shop, nullptr);
    TestSupport::LogCapture log;
    EXPECT_EQ(shop->CheckItems(), 0);
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
    for (const std::string& category : shop->m_Categories) {
        const std::vector<ShopItem*> items = shop->GetCategoryItems(category);
        // Five items are the least that pass: four fill the first page and the fifth opens a
        // second. A failure here lets the test go on, so the ASSERT below is what keeps front()
        // from being called on an empty vector.
        EXPECT_GT(items.size(), 4u) << category << ": a page holds four cards";
        // The category's first item is the free default look, owned from the start.
        ASSERT_FALSE(items.empty());
        EXPECT_TRUE(items.front()->IsPurchased()) << category;
        EXPECT_TRUE(items.front()->m_Colors.empty()) << category;
    }
}

TEST(ShopContent, ACatalogueWithBrokenItemsLoadsTheRest) {
    TestSupport::TempFolder temp;
    const std::filesystem::path root = temp.Path(), assets = root / "Programming" / "Assets";
    std::filesystem::create_directories(assets);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the world reads it. An ofstream creates no folders, so create_directories has to come first.
    auto write = [&](const char* name, const char* text) { std::ofstream(assets / name) << text; };
    // Entries in m_Items are file names without the extension. Five are listed and "Missing" gets
    // no file, so one item is left after four are dropped.
    write("ShopData.json", R"({"type": "ShopData", "m_Categories": ["hat"],
                               "m_Items": ["Good", "NoId", "Negative", "Elsewhere", "Missing"]})");
    write("Good.json",
          R"({"type": "ShopItem", "m_StaticData": {"m_Id": "good", "m_CategoryId": "hat", "m_Price": 5}})");
    write("NoId.json", R"({"type": "ShopItem", "m_StaticData": {"m_CategoryId": "hat"}})");
    write("Negative.json",
          R"({"type": "ShopItem", "m_StaticData": {"m_Id": "neg", "m_CategoryId": "hat", "m_Price": -1}})");
    write("Elsewhere.json",
          R"({"type": "ShopItem", "m_StaticData": {"m_Id": "far", "m_CategoryId": "cars"}})");

    Platform::World world;
    world.SetContentRoot(root.string());
    world.Scenes().CreateScene("Main");
    TestSupport::LogCapture log;
    ShopData* shop = ShopData::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CheckItems(), 4);
    ASSERT_EQ(shop->m_Items.size(), 1u);
    EXPECT_EQ(shop->m_Items[0]->ItemId(), "good");
    // An item that was loaded is reported by its asset name. "Missing" has no object to take a
    // name from, so it is reported by its place in the list as written, counted from 0.
    for (const char* name : {"\"NoId\"", "\"Negative\"", "\"Elsewhere\"", "Item 4"})
        EXPECT_TRUE(log.Contains(name, Platform::LogKind::Error)) << name;
}

}  // namespace
