/*
 * Gives the shop tests a fixture whose items are set up by value instead of being loaded from
 * files. The constructor connects the shop's callbacks to calls, and AddItem turns an ItemSpec
 * into an asset appended to the shop in call order. AddItem writes the state fields directly, so
 * setting up an item adds nothing to calls.
 */
#pragma once
// A catalogue made in code over the economy test world: ShopData with the categories "outfit", "hat"
// and "theme", items added by AddItem, and the callbacks' calls counted.

#include <string>
#include <utility>
#include <vector>

#include "data/shop/ShopData.h"
#include "economy/EconomyTestWorld.h"

namespace ShopTest {

using Corvane::Data::ShopData;
using Corvane::Data::ShopItem;

// Tests fill this with designated initialisers, which must follow the order of declaration, so
// moving a field can break them.
struct ItemSpec {
    std::string id;
    std::string category = "outfit";
    int32_t price = 100;
    ShopItem::State state = ShopItem::State::Unlocked;
    ShopItem::UnlockMethod unlock = ShopItem::UnlockMethod::Shop;
    int32_t unlockLevel = 1;
    ShopItem::PayoutMethod payout = ShopItem::PayoutMethod::Coin;
    int32_t saveUpStep = 0;
};

class ShopWorld : public EconomyTest::EconomyWorld {
protected:
    ShopWorld() {
        shop = world->Assets().Create<ShopData>("ShopData");
        shop->m_Categories = {"outfit", "hat", "theme"};
        // Tests compare these lines word for word: a verb and the id, with the amount added for
        // payouts.
        shop->onItemLocked.Connect([this](ShopItem& item) { calls.push_back("locked " + item.ItemId()); });
        shop->onItemUnlocked.Connect(
            [this](ShopItem& item) { calls.push_back("unlocked " + item.ItemId()); });
        shop->onItemPayout.Connect([this](ShopItem& item, int32_t amount) {
            calls.push_back("payout " + item.ItemId() + " " + std::to_string(amount));
        });
        shop->onItemPurchased.Connect(
            [this](ShopItem& item) { calls.push_back("purchased " + item.ItemId()); });
    }

    ShopItem* AddItem(const ItemSpec& spec) {
        // The name comes from the list size before the append, so it stays distinct even when a
        // test repeats an id or leaves it empty.
        auto* item = world->Assets().Create<ShopItem>("Item" + std::to_string(shop->m_Items.size()));
        item->m_StaticData = {spec.id, spec.category, spec.payout, spec.price};
        item->m_DynamicData.m_Id = spec.id;
        item->m_DynamicData.m_State = spec.state;
        item->m_DynamicData.m_UnlockMethod = spec.unlock;
        item->m_DynamicData.m_UnlockLevel = spec.unlockLevel;
        item->m_SaveUpStep = spec.saveUpStep;
        // Nothing is checked here, so a test can add broken items on purpose and leave it to
        // CheckItems to find them.
        shop->m_Items.emplace_back(item);
        return item;
    }

    ShopData* shop = nullptr;
    std::vector<std::string> calls;
};

}  // namespace ShopTest
