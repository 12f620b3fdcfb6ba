#pragma once
// The shop's rules over the catalogue: it restores the item states from the save when it starts and
// writes every change back into the record, unlocks the items a level reaches (when the tap-to-play
// screen comes up), takes payments through the coin operations (each a transaction of source "shop"
// naming the item), asks the ads manager for the items paid by a rewarded ad, and keeps one equipped
// item per category. It owns no data: catalogue and record are reached at the moment of use.

#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "data/shop/ShopData.h"
#include "flow/EventParams.h"
#include "platform/Signal.h"

namespace Corvane::Managers {

class ShopManager final : public Core::Utilities::SingletonComponent<ShopManager> {
public:
    static constexpr const char* kSource = "shop";
    static constexpr const char* kItemParam = "item";
    static constexpr const char* kOutfitCategory = "outfit";
    static constexpr const char* kHatCategory = "hat";
    static constexpr const char* kThemeCategory = "theme";

    // After an item was equipped, with the item.
    Platform::Signal<Data::ShopItem&> onItemEquipped;

    ShopManager() = default;
    // Coins the item's button takes now: the whole rest, or one save-up step of it. 0 for an item
    // with nothing left to pay (a free item is bought by a payment of 0).
    static int32_t PayNow(const Data::ShopItem& _item);
    // Whether the player can pay for the item now (unlocked; coins enough, or an ad to watch).
    static bool CanPay(const Data::ShopItem& _item);
    // Pays for the item (or asks for its rewarded ad); returns whether a payment was made or asked for.
    bool Pay(Data::ShopItem& _item);
    // Wears or shows a purchased item in place of its category's other; false for one not purchased.
    bool Equip(Data::ShopItem& _item);

    // The equipped item of a category: the saved choice while it is purchased, else the category's
    // first purchased item (its free default), else null.
    static Data::ShopItem* EquippedItem(const std::string& _category);
    static bool IsEquipped(const Data::ShopItem& _item);
    // Unlocks the progressive items that the level index reaches; returns them.
    std::vector<Data::ShopItem*> UnlockForLevel(int32_t _levelIndex);
    // Whether any item could be paid for now.
    static bool AnyPayable();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTapToPlayStart(const EventParams& params);
    static void Record(const Data::ShopItem& item);

    Platform::Ref<Data::ShopData> m_CheckedCatalogue;  // the catalogue already checked and restored
    Platform::ScopedConnection m_Locked, m_Unlocked, m_Paid, m_Purchased;
};

}  // namespace Corvane::Managers
