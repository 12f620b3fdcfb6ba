/*
 * Applies the shop's rules for unlocking, paying and equipping to the catalogue items. OnEnable
 * restores the saved states first and then connects Record to the item signals, so later changes
 * reach the save without each operation writing it. Pay either takes coins and passes the amount
 * to the item, or hands a grant callback to the ads manager. Equipped choices are the exception:
 * Equip writes them into the record itself. Without a catalogue or player data, the operations
 * return false, null or an empty result.
 */
#include "economy/ShopManager.h"

#include <algorithm>

#include "data/local/PlayerData.h"
#include "data/shop/ShopSaveSync.h"
#include "economy/AdsManager.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "platform/Log.h"

namespace Corvane::Managers {

namespace {

constexpr const char* kTapToPlayStart = "WaitTapToPlayStart";

Data::Local::ShopSaveData* SavedShop() {
    auto* player = Data::Local::PlayerData::Instance();
    // Points into the player's live data, so it is fetched anew for each operation and not kept.
    return player ? &player->m_Data.m_ShopData : nullptr;
}

int64_t Coins() {
    const auto* player = Data::Local::PlayerData::Instance();
    return player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
}

Platform::AnalyticsParams ItemParams(const Data::ShopItem& item) {
    Platform::AnalyticsParams params;
    params.Set(ShopManager::kItemParam, item.ItemId());
    return params;
}

}  // namespace

int32_t ShopManager::PayNow(const Data::ShopItem& _item) {
    const int32_t remaining = _item.Remaining();
    // With 250 remaining and a step of 100, successive payments are 100, 100 and 50; the min keeps
    // the last from overpaying. A step of 0 or less asks for the whole rest.
    return _item.m_SaveUpStep > 0 ? std::min(_item.m_SaveUpStep, remaining) : remaining;
}

bool ShopManager::CanPay(const Data::ShopItem& _item) {
    if (_item.GetState() != Data::ShopItem::State::Unlocked) return false;
    switch (_item.m_StaticData.m_PayoutMethod) {
        case Data::ShopItem::PayoutMethod::Coin:
            // Compares one payment, not the full price: 120 coins are enough for a step of 100
            // towards an item costing 250.
            return PayNow(_item) <= Coins();
        case Data::ShopItem::PayoutMethod::Ads:
            return true;
        case Data::ShopItem::PayoutMethod::Key:
            return false;  // the game has no keys
    }
    return false;
}

bool ShopManager::Pay(Data::ShopItem& _item) {
    if (!CanPay(_item)) return false;
    auto* player = Data::Local::PlayerData::Instance();
    // Still needed after CanPay: without a player Coins() is 0, which is enough for a payment of
    // 0, and an ad item needs no coins.
    if (!player) return false;
    if (_item.m_StaticData.m_PayoutMethod == Data::ShopItem::PayoutMethod::Ads) {
        // Holds a Ref and not the reference, since the callback may run after Pay has returned;
        // the item and the player are looked up again at that time.
        auto grant = [item = Platform::Ref<Data::ShopItem>(&_item)] {
            Data::ShopItem* granted = item.Get();
            auto* owner = Data::Local::PlayerData::Instance();
            // An advertisement may report success twice.
            if (!granted || !owner || granted->IsPurchased()) return;
            // Takes no coins, but sends the ad purchase through the same coin operation, with
            // source and item, as a paid one.
            owner->DecreaseCoin(0, kSource, ItemParams(*granted));
            granted->Purchase();
        };
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowRewarded(kSource, ItemParams(_item), grant);
        else
            grant();  // no advertisement to watch, as with ads switched off
        return true;
    }
    // Worked out once, so the coins taken and the amount credited to the item are the same.
    const int32_t amount = PayNow(_item);
    player->DecreaseCoin(amount, kSource, ItemParams(_item));
    _item.Payout(amount);
    return true;
}

bool ShopManager::Equip(Data::ShopItem& _item) {
    if (!_item.IsPurchased()) return false;
    Data::Local::ShopSaveData* saved = SavedShop();
    if (!saved) return false;
    // Stored before the signal, so a listener that calls EquippedItem already gets the new item.
    Data::SetEquippedId(*saved, _item.CategoryId(), _item.ItemId());
    onItemEquipped.Invoke(_item);
    return true;
}

Data::ShopItem* ShopManager::EquippedItem(const std::string& _category) {
    const Data::ShopData* shop = Data::ShopData::Instance();
    if (!shop) return nullptr;
    if (const Data::Local::ShopSaveData* saved = SavedShop()) {
        Data::ShopItem* chosen = shop->FindById(Data::EquippedId(*saved, _category));
        // A saved choice counts only if the item still exists, is purchased and belongs to this
        // category; otherwise the search below picks the default.
        if (chosen && chosen->IsPurchased() && chosen->CategoryId() == _category) return chosen;
    }
    for (Data::ShopItem* item : shop->GetCategoryItems(_category))
        if (item->IsPurchased()) return item;
    return nullptr;
}

bool ShopManager::IsEquipped(const Data::ShopItem& _item) {
    // Compares addresses, so the argument must be the catalogue's own item and not a copy. A
    // default item counts as equipped even if the player never chose it.
    return EquippedItem(_item.CategoryId()) == &_item;
}

std::vector<Data::ShopItem*> ShopManager::UnlockForLevel(int32_t _levelIndex) {
    std::vector<Data::ShopItem*> unlocked;
    const Data::ShopData* shop = Data::ShopData::Instance();
    if (!shop) return unlocked;
    // Level indexes start at 0 and unlock levels at 1, so index 4 unlocks items of level 5 and
    // below. Widening first keeps the largest index from overflowing.
    const int64_t levelNumber = static_cast<int64_t>(_levelIndex) + 1;
    for (const auto& ref : shop->m_Items) {
        Data::ShopItem* item = ref.Get();
        // Only Locked items pass, so calling this again for the same level cannot set a purchased
        // item back to Unlocked.
        if (!item || item->GetState() != Data::ShopItem::State::Locked ||
            item->m_DynamicData.m_UnlockMethod != Data::ShopItem::UnlockMethod::Progressive ||
            item->m_DynamicData.m_UnlockLevel > levelNumber)
            continue;
        item->Unlock();
        unlocked.push_back(item);
    }
    return unlocked;
}

bool ShopManager::AnyPayable() {
    const Data::ShopData* shop = Data::ShopData::Instance();
    if (!shop) return false;
    return std::any_of(shop->m_Items.begin(), shop->m_Items.end(),
                       [](const Platform::Ref<Data::ShopItem>& ref) {
                           const Data::ShopItem* item = ref.Get();
                           return item && CanPay(*item);
                       });
}

void ShopManager::Record(const Data::ShopItem& item) {
    // Without player data the item keeps its new state in memory and nothing is recorded.
    if (Data::Local::ShopSaveData* saved = SavedShop()) Data::RecordItemState(*saved, item);
}

void ShopManager::OnEnable() {
    SingletonComponent::OnEnable();
    Data::ShopData* shop = Data::ShopData::Instance();
    if (!shop) {
        Platform::Log::Warning("ShopManager: no shop catalogue; the shop stays empty");
    } else {
        // The player's record should be loaded by the first enabling, because the catalogue is
        // marked as restored whether or not a record was found.
        if (m_CheckedCatalogue.Get() != shop) {
            // Once per catalogue: a second enabling must not read the save over newer states.
            m_CheckedCatalogue = Platform::Ref<Data::ShopData>(shop);
            shop->CheckItems();
            if (const Data::Local::ShopSaveData* saved = SavedShop()) Data::RestoreItemStates(*shop, *saved);
        }
        auto record = [](Data::ShopItem& item) { Record(item); };
        m_Locked = Platform::ScopedConnection(shop->onItemLocked, shop->onItemLocked.Connect(record));
        m_Unlocked = Platform::ScopedConnection(shop->onItemUnlocked, shop->onItemUnlocked.Connect(record));
        m_Paid = Platform::ScopedConnection(
            shop->onItemPayout,
            shop->onItemPayout.Connect([](Data::ShopItem& item, int32_t) { Record(item); }));
        m_Purchased =
            Platform::ScopedConnection(shop->onItemPurchased, shop->onItemPurchased.Connect(record));
    }
    EventManager::StartListening(kTapToPlayStart, EventListener::Bind<&ShopManager::OnTapToPlayStart>(this));
}

void ShopManager::OnDisable() {
    // Binds the same method and object as OnEnable did, to name the listener being removed.
    EventManager::StopListening(kTapToPlayStart, EventListener::Bind<&ShopManager::OnTapToPlayStart>(this));
    m_Locked.Reset();
    m_Unlocked.Reset();
    m_Paid.Reset();
    m_Purchased.Reset();
    SingletonComponent::OnDisable();
}

void ShopManager::OnTapToPlayStart(const EventParams& params) {
    // An event without a level index counts as index 0, which unlocks the items of level 1.
    UnlockForLevel(params.Get<int32_t>(EventParams::kLevelIndex, 0));
}

}  // namespace Corvane::Managers
