/*
 * Moves shop progress between the live catalogue items and the plain save record.
 * RestoreItemStates checks each saved value before an item takes it, while RecordItemState copies
 * an item's current values back unchecked. The equipped choices and shown hints live in the record
 * alone, so their functions only search and edit its lists. Nothing here writes to storage.
 */
#include "data/shop/ShopSaveSync.h"

#include <algorithm>

#include "data/DataLog.h"

namespace Corvane::Data {

void RestoreItemStates(ShopData& shop, const Local::ShopSaveData& saved) {
    for (const Local::ShopItemSave& entry : saved.m_Items) {
        ShopItem* item = shop.FindById(entry.m_Id);
        if (!item) {
            LogWarning(ShopData::LogTag,
                       " Saved item \"" + entry.m_Id + "\" is not in the catalogue; ignored");
            continue;
        }
        // Checked before the cast so that no number outside the range reaches the enum; this
        // relies on every value from Locked to Purchased being a state.
        if (entry.m_State < static_cast<int32_t>(ShopItem::State::Locked) ||
            entry.m_State > static_cast<int32_t>(ShopItem::State::Purchased)) {
            LogWarning(ShopData::LogTag, " Saved item \"" + entry.m_Id + "\" has the unknown state " +
                                             std::to_string(entry.m_State) + "; ignored");
            continue;
        }
        item->m_DynamicData.m_State = static_cast<ShopItem::State>(entry.m_State);
        // With a price of 300, a saved 450 becomes 300 and a saved -20 becomes 0. The inner max
        // keeps the upper bound from falling below 0, which std::clamp does not allow.
        item->m_DynamicData.m_PaidAmount = std::clamp(entry.m_PaidAmount, 0, std::max(0, item->Price()));
        // A purchased item counts as fully paid even if its price has changed since the save.
        if (item->IsPurchased()) item->m_DynamicData.m_PaidAmount = item->Price();
    }
}

void RecordItemState(Local::ShopSaveData& saved, const ShopItem& item) {
    auto it = std::find_if(saved.m_Items.begin(), saved.m_Items.end(),
                           [&](const Local::ShopItemSave& entry) { return entry.m_Id == item.ItemId(); });
    if (it == saved.m_Items.end()) {
        saved.m_Items.push_back({item.ItemId()});
        // push_back may move the storage and invalidate the old iterator, so it is taken again.
        it = saved.m_Items.end() - 1;
    }
    it->m_State = static_cast<int32_t>(item.GetState());
    it->m_PaidAmount = item.m_DynamicData.m_PaidAmount;
}

std::string EquippedId(const Local::ShopSaveData& saved, const std::string& category) {
    for (const Local::EquippedItemSave& entry : saved.m_Equipped)
        if (entry.m_CategoryId == category) return entry.m_Id;
    return {};
}

void SetEquippedId(Local::ShopSaveData& saved, const std::string& category, const std::string& id) {
    for (Local::EquippedItemSave& entry : saved.m_Equipped)
        if (entry.m_CategoryId == category) {
            entry.m_Id = id;
            return;
        }
    // First choice in this category; later ones overwrite this entry, so EquippedId finds one per
    // category.
    saved.m_Equipped.push_back({category, id});
}

bool HintShown(const Local::ShopSaveData& saved, const std::string& hintId) {
    return std::find(saved.m_ShownHints.begin(), saved.m_ShownHints.end(), hintId) !=
           saved.m_ShownHints.end();
}

void MarkHintShown(Local::ShopSaveData& saved, const std::string& hintId) {
    if (!HintShown(saved, hintId)) saved.m_ShownHints.push_back(hintId);
}

}  // namespace Corvane::Data
