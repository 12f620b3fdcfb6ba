/*
 * Searches the shop's item list and weeds out entries that cannot be offered. The queries walk
 * m_Items in order, skip references that give no item, and return pointers to the items
 * themselves. CheckItems puts each entry through Fault, which needs m_Categories to be filled
 * already, and rebuilds the list from those that pass, keeping their order.
 */
#include "data/shop/ShopData.h"

#include <algorithm>

#include "data/DataLog.h"

namespace Corvane::Data {

namespace {

// An enumeration read from a file can hold a number that names no member, so the number is tested.
// This relies on the members having consecutive values.
template <class E>
bool InRange(E value, E first, E last) {
    const auto v = static_cast<int32_t>(value);
    return v >= static_cast<int32_t>(first) && v <= static_cast<int32_t>(last);
}

// Why the item cannot be offered, or empty when it can.
std::string Fault(const ShopItem& item, const ShopData& shop) {
    // The first fault found is the one reported: an item with no id and a price of -5 is logged
    // for its id.
    if (item.ItemId().empty()) return "has no id";
    if (item.Price() < 0) return "has a negative price " + std::to_string(item.Price());
    if (!shop.HasCategory(item.CategoryId())) return "has the unknown category \"" + item.CategoryId() + "\"";
    if (!InRange(item.m_StaticData.m_PayoutMethod, ShopItem::PayoutMethod::Coin, ShopItem::PayoutMethod::Ads))
        return "has an unknown payout method";
    if (!InRange(item.m_DynamicData.m_State, ShopItem::State::Locked, ShopItem::State::Purchased))
        return "has an unknown state";
    if (!InRange(item.m_DynamicData.m_UnlockMethod, ShopItem::UnlockMethod::Shop,
                 ShopItem::UnlockMethod::Prize))
        return "has an unknown unlock method";
    if (item.m_DynamicData.m_PaidAmount < 0) return "has a negative paid amount";
    if (item.m_SaveUpStep < 0) return "has a negative save-up step";
    return {};
}

}  // namespace

std::vector<ShopItem*> ShopData::GetCategoryItems(const std::string& _category) const {
    std::vector<ShopItem*> out;
    for (const auto& ref : m_Items)
        if (ShopItem* item = ref.Get(); item && item->CategoryId() == _category) out.push_back(item);
    return out;
}

ShopItem* ShopData::GetNextLockedItem(int32_t _currentLevelIndex, const std::string& _category) const {
    // Widened before 1 is added, so the largest index cannot overflow. Index 4 gives level number
    // 5: an item with m_UnlockLevel 5 is passed over, one with 6 is returned.
    const int64_t levelNumber = static_cast<int64_t>(_currentLevelIndex) + 1;
    for (const auto& ref : m_Items)
        if (ShopItem* item = ref.Get();
            item && item->m_DynamicData.m_UnlockLevel > levelNumber && item->CategoryId() == _category)
            return item;
    return nullptr;
}

// List order decides, not the nearest level: at level number 5, with unlock levels 9 and then 6,
// the item for 9 is returned.
ShopItem* ShopData::GetNextLockedItem(int32_t _currentLevelIndex) const {
    const int64_t levelNumber = static_cast<int64_t>(_currentLevelIndex) + 1;
    for (const auto& ref : m_Items)
        if (ShopItem* item = ref.Get(); item && item->m_DynamicData.m_UnlockLevel > levelNumber) return item;
    return nullptr;
}

ShopItem* ShopData::FindById(const std::string& _id) const {
    for (const auto& ref : m_Items)
        if (ShopItem* item = ref.Get(); item && item->ItemId() == _id) return item;
    return nullptr;
}

bool ShopData::HasCategory(const std::string& _category) const {
    return std::find(m_Categories.begin(), m_Categories.end(), _category) != m_Categories.end();
}

int32_t ShopData::CheckItems() {
    int32_t dropped = 0;
    std::vector<std::string> seen;
    std::vector<Platform::Ref<ShopItem>> kept;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        ShopItem* item = m_Items[i].Get();
        std::string fault;
        if (!item)
            fault = "is missing";
        else if (fault = Fault(*item, *this);
                 fault.empty() && std::find(seen.begin(), seen.end(), item->ItemId()) != seen.end())
            fault = "repeats the id \"" + item->ItemId() + "\"";
        if (!fault.empty()) {
            const std::string name = item ? "\"" + item->Name() + "\"" : "";
            LogError(LogTag, " Item " + std::to_string(i) + (name.empty() ? "" : " " + name) + " " + fault +
                                 "; it is left out of the shop");
            ++dropped;
            continue;
        }
        // Ids of dropped entries are not remembered, so a later sound item may still use the id of
        // one that was left out.
        seen.push_back(item->ItemId());
        kept.push_back(m_Items[i]);
    }
    m_Items = std::move(kept);
    return dropped;
}

}  // namespace Corvane::Data
