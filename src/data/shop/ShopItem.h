#pragma once
// One cosmetic item of the shop catalogue, as a data asset: what it is and costs (StaticData) and where
// the player stands with it (DynamicData). The states change only through Lock, Unlock, Payout and
// Purchase, and each change is announced through the catalogue's callbacks (ShopData), which is how
// the save file and the screens learn of it.
//
// Content: {"type": "ShopItem", "name": "OutfitRed", "m_Title": "RED",
//           "m_StaticData": {"m_Id": "outfit_red", "m_CategoryId": "outfit", "m_PayoutMethod": 1,
//                            "m_Price": 120},
//           "m_DynamicData": {"m_Id": "outfit_red", "m_State": 1, "m_UnlockMethod": 2,
//                             "m_UnlockLevel": 2},
//           "m_Colors": [{"r": 0.9, "g": 0.2, "b": 0.2, "a": 1}]}

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/SettingsAsset.h"

namespace Corvane::Data {

class ShopItem;

namespace ShopItemEnums {
// All three start at 1: a 0 read from a file is no member and is caught by the catalogue check.
enum class State : int32_t { Locked = 1, Unlocked = 2, Purchased = 3 };
enum class UnlockMethod : int32_t { Shop = 1, Progressive = 2, SpecialOffer = 3, Prize = 4 };
enum class PayoutMethod : int32_t { Coin = 1, Key = 2, Ads = 3 };
}  // namespace ShopItemEnums

struct StaticData {
    std::string m_Id;
    std::string m_CategoryId;
    ShopItemEnums::PayoutMethod m_PayoutMethod = ShopItemEnums::PayoutMethod::Coin;
    int32_t m_Price = 0;  // the whole price

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_CategoryId", m_CategoryId);
        v("m_PayoutMethod", m_PayoutMethod);
        v("m_Price", m_Price);
    }
};

struct DynamicData {
    std::string m_Id;
    ShopItemEnums::State m_State = ShopItemEnums::State::Locked;
    ShopItemEnums::UnlockMethod m_UnlockMethod = ShopItemEnums::UnlockMethod::Shop;
    int32_t m_PaidAmount = 0;   // paid so far
    int32_t m_UnlockLevel = 0;  // level number (index + 1) from which the item is available

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_State", m_State);
        v("m_UnlockMethod", m_UnlockMethod);
        v("m_PaidAmount", m_PaidAmount);
        v("m_UnlockLevel", m_UnlockLevel);
    }
};

class ShopItem final : public Platform::SettingsAsset {
public:
    using State = ShopItemEnums::State;
    using UnlockMethod = ShopItemEnums::UnlockMethod;
    using PayoutMethod = ShopItemEnums::PayoutMethod;

    std::string m_Icon;  // sprite of the item's card; empty: its colours are shown
    Platform::TemplateRef<Platform::GameObject> m_Template;
    StaticData m_StaticData;
    DynamicData m_DynamicData;

    // What the card says and what the item changes when it is worn or shown.
    std::string m_Title;
    // Outfits: one body colour per power skin (the last repeats); hats: the hat colour; track
    // themes: sky, fog and track colours.
    std::vector<Platform::Color> m_Colors;
    // Above 0: the item is saved up for, this many coins a payment; 0: paid in one go.
    int32_t m_SaveUpStep = 0;

    const std::string& ItemId() const { return m_StaticData.m_Id; }
    const std::string& CategoryId() const { return m_StaticData.m_CategoryId; }
    int32_t Price() const { return m_StaticData.m_Price; }
    State GetState() const { return m_DynamicData.m_State; }
    bool IsPurchased() const { return m_DynamicData.m_State == State::Purchased; }
    // What is left to pay; never below 0.
    int32_t Remaining() const;

    void Lock();
    void Unlock();
    // Adds a payment; the item is purchased once the paid amount reaches the price. A negative
    // payment, or one the paid amount cannot hold, changes nothing and is logged.
    void Payout(int32_t _amount);
    void Purchase();

    template <class V>
    void Fields(V& v) {
        v("m_Icon", m_Icon);
        v("m_Template", m_Template);
        v("m_StaticData", m_StaticData);
        v("m_DynamicData", m_DynamicData);
        v("m_Title", m_Title);
        v("m_Colors", m_Colors);
        v("m_SaveUpStep", m_SaveUpStep);
    }
};

}  // namespace Corvane::Data
