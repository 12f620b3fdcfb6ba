#pragma once
// What the save file keeps of the shop and the first-time hints. Only items whose state the player
// changed are listed, so a new player's record holds two empty lists and the file stays small. Ids
// that the catalogue no longer knows are kept as they are (a later catalogue may know them again) and
// are ignored when the states are restored.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/local/LocalData.h"

namespace Corvane::Data::Local {

struct ShopItemSave {
    std::string m_Id;
    int32_t m_State = 1;  // a ShopItem::State value
    int32_t m_PaidAmount = 0;

    bool operator==(const ShopItemSave&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_State", m_State);
        v("m_PaidAmount", m_PaidAmount);
    }
};

// The item worn or shown for one category.
struct EquippedItemSave {
    std::string m_CategoryId;
    std::string m_Id;

    bool operator==(const EquippedItemSave&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_CategoryId", m_CategoryId);
        v("m_Id", m_Id);
    }
};

class ShopSaveData final : public Core::Data::Local::LocalData {
public:
    std::vector<ShopItemSave> m_Items;
    std::vector<EquippedItemSave> m_Equipped;
    std::vector<std::string> m_ShownHints;  // ids of the first-time hints already shown

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<ShopSaveData>(*this);
    }
    bool operator==(const ShopSaveData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Items", m_Items);
        v("m_Equipped", m_Equipped);
        v("m_ShownHints", m_ShownHints);
    }
};

}  // namespace Corvane::Data::Local
