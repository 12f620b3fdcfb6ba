// The shop member of the save (item states, what is paid, what is equipped, hints shown), restored into
// the shipped catalogue as at start-up and used as the shop uses it: nothing may crash, a restored item
// keeps a known state and a paid amount within its price, the equipped item of a category is a bought
// item of that category, a broken member touches no other part of the record, and what is written
// reads back the same.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "SaveMemberWorld.h"
#include "data/shop/ShopData.h"
#include "data/shop/ShopSaveSync.h"
#include "economy/ShopManager.h"

namespace {

using Corvane::Data::ShopItem;
using Corvane::Managers::ShopManager;
using ItemState = decltype(ShopItem::m_DynamicData);

bool Sound(const ShopItem& item) {
    const auto state = static_cast<int32_t>(item.GetState());
    const int32_t paid = item.m_DynamicData.m_PaidAmount;
    if (state < static_cast<int32_t>(ShopItem::State::Locked) ||
        state > static_cast<int32_t>(ShopItem::State::Purchased))
        return false;
    if (paid < 0 || paid > std::max(0, item.Price())) return false;
    return !item.IsPurchased() || paid == item.Price();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SaveMemberWorld& save = Fuzz::SaveMemberWorld::Get();
    Corvane::Data::ShopData* shop = Corvane::Data::ShopData::Instance();
    if (!shop) std::abort();  // the shipped content holds the catalogue
    // The catalogue as shipped, put back before every input.
    static const std::vector<ItemState> shipped = [&] {
        shop->CheckItems();
        std::vector<ItemState> states;
        for (const auto& item : shop->m_Items)
            states.push_back(item ? item->m_DynamicData : ItemState());
        return states;
    }();
    static ShopManager* manager = save.world->CreateObject("ShopManager")->AddComponent<ShopManager>();
    for (size_t i = 0; i < shop->m_Items.size(); ++i)
        if (ShopItem* item = shop->m_Items[i].Get()) item->m_DynamicData = shipped[i];

    if (!save.Load("m_ShopData", data, size)) return 0;
    Corvane::Data::Local::GameData& record = save.player->m_Data;
    Corvane::Data::Local::GameData others = record;
    others.m_ShopData = {};
    if (!(others == Corvane::Data::Local::GameData())) std::abort();

    Corvane::Data::RestoreItemStates(*shop, record.m_ShopData);  // as the shop manager does at start-up
    for (const auto& item : shop->m_Items)
        if (item && !Sound(*item)) std::abort();
    for (const std::string& category : shop->m_Categories) {
        ShopItem* equipped = ShopManager::EquippedItem(category);
        if (equipped && (!equipped->IsPurchased() || equipped->CategoryId() != category)) std::abort();
        if (equipped && !manager->Equip(*equipped)) std::abort();
    }
    (void)manager->UnlockForLevel(record.m_CurrentLevelIndex);  // recorded through the catalogue's signals
    (void)ShopManager::AnyPayable();

    const Corvane::Data::Local::GameData saved = save.Reloaded();
    if (!(saved == record)) std::abort();
    return 0;
}
