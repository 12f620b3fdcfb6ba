#pragma once
// The shop catalogue: the item assets in display order, the category ids, and the callbacks raised
// after an item changes state. Queries return items in database order.
//
// Content: {"type": "ShopData", "name": "ShopData", "m_Categories": ["outfit", "hat", "theme"],
//           "m_Items": ["OutfitClassic", "OutfitRed", ...]}

#include <cstdint>
#include <string>
#include <vector>

#include "core/Database.h"
#include "data/shop/ShopItem.h"
#include "platform/Signal.h"

namespace Corvane::Data {

class ShopData final : public Core::Data::Database<ShopData, ShopItem> {
public:
    static constexpr const char* LogTag = "ShopData";

    Platform::Signal<ShopItem&> onItemLocked;
    Platform::Signal<ShopItem&> onItemUnlocked;
    Platform::Signal<ShopItem&, int32_t> onItemPayout;  // after a partial payment, with the amount
    Platform::Signal<ShopItem&> onItemPurchased;
    std::vector<std::string> m_Categories;

    std::vector<ShopItem*> GetCategoryItems(const std::string& _category) const;
    // The first item whose unlock level lies beyond the current level number (index + 1); the
    // items' states are not looked at.
    ShopItem* GetNextLockedItem(int32_t _currentLevelIndex, const std::string& _category) const;
    ShopItem* GetNextLockedItem(int32_t _currentLevelIndex) const;

    // The item with that id, or null.
    ShopItem* FindById(const std::string& _id) const;
    bool HasCategory(const std::string& _category) const;

    // Leaves out of m_Items, with a log line each, the entries the game cannot offer: a missing
    // asset, no id, an id met before, a negative price, a category not in m_Categories, or an
    // enumeration value that names no member. Returns how many were left out.
    int32_t CheckItems();

    template <class V>
    void Fields(V& v) {
        Core::Data::Database<ShopData, ShopItem>::Fields(v);
        v("m_Categories", m_Categories);
    }
};

}  // namespace Corvane::Data
