#pragma once
// Between the catalogue's item states (in memory) and their saved form (the player's record): the
// record is read into the items once at start-up, and every later change of an item is written back
// into the record at once, so that the periodic save always carries the current states.

#include <string>

#include "data/local/ShopSaveData.h"
#include "data/shop/ShopData.h"

namespace Corvane::Data {

// Gives the catalogue's items the saved states. Saved ids the catalogue does not know, and saved
// values that are no state, are ignored with a warning; a paid amount is kept within 0 and the price.
void RestoreItemStates(ShopData& shop, const Local::ShopSaveData& saved);

// Writes one item's state into the record (adding its entry on the first change).
void RecordItemState(Local::ShopSaveData& saved, const ShopItem& item);

// The saved equipped id of a category, or empty.
std::string EquippedId(const Local::ShopSaveData& saved, const std::string& category);
void SetEquippedId(Local::ShopSaveData& saved, const std::string& category, const std::string& id);

bool HintShown(const Local::ShopSaveData& saved, const std::string& hintId);
void MarkHintShown(Local::ShopSaveData& saved, const std::string& hintId);

}  // namespace Corvane::Data
