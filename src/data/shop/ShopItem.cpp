/*
 * Changes an item's state and paid amount and announces each change through the shop catalogue.
 * Fields are written before the signal is raised, so handlers see the new values; when ShopData
 * has no instance, the change is made unannounced.
 */
#include "data/shop/ShopItem.h"

#include <algorithm>
#include <limits>

#include "data/DataLog.h"
#include "data/shop/ShopData.h"

namespace Corvane::Data {

int32_t ShopItem::Remaining() const {
    // With a price of 120, a paid amount of 150 leaves 0 and one of -10 leaves 120.
    return std::max(0, m_StaticData.m_Price - std::max(0, m_DynamicData.m_PaidAmount));
}

void ShopItem::Lock() {
    m_DynamicData.m_State = State::Locked;
    if (ShopData* shop = ShopData::Instance()) shop->onItemLocked.Invoke(*this);
}

void ShopItem::Unlock() {
    m_DynamicData.m_State = State::Unlocked;
    if (ShopData* shop = ShopData::Instance()) shop->onItemUnlocked.Invoke(*this);
}

void ShopItem::Payout(int32_t _amount) {
    if (_amount < 0) {
        LogError(ShopData::LogTag,
                 " Payout of " + std::to_string(_amount) + " for " + ItemId() + " is negative; nothing paid");
        return;
    }
    // Subtracting from the maximum keeps the test itself from overflowing; _amount is at least 0
    // here.
    if (m_DynamicData.m_PaidAmount > std::numeric_limits<int32_t>::max() - _amount) {
        LogError(ShopData::LogTag, " Payout of " + std::to_string(_amount) + " for " + ItemId() +
                                       " overflows the paid amount " +
                                       std::to_string(m_DynamicData.m_PaidAmount) + "; nothing paid");
        return;
    }
    m_DynamicData.m_PaidAmount += _amount;
    // Raised before Purchase, so handlers hear of the payment ahead of the purchase it completes.
    if (ShopData* shop = ShopData::Instance()) shop->onItemPayout.Invoke(*this, _amount);
    if (m_DynamicData.m_PaidAmount >= m_StaticData.m_Price) Purchase();
}

void ShopItem::Purchase() {
    // Drops any overpayment: 130 paid towards 120 is stored as 120.
    m_DynamicData.m_PaidAmount = m_StaticData.m_Price;
    m_DynamicData.m_State = State::Purchased;
    if (ShopData* shop = ShopData::Instance()) shop->onItemPurchased.Invoke(*this);
}

}  // namespace Corvane::Data
