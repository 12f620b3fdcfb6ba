#pragma once
// The game's icons, drawn from shapes when the game's types are registered and added to the texture
// library under their names, for Images to show as sprites: "IconPower", "IconFireRate",
// "IconIncome", "IconSettings" (white on clear, tinted by the Image's colour) and "IconCoin" (gold).

#include <string_view>

namespace Corvane::UI {

inline constexpr std::string_view kIconNames[] = {"IconPower", "IconFireRate", "IconIncome", "IconSettings",
                                                  "IconCoin"};

// Adds (or replaces) the icons in the global texture library.
void RegisterGameIcons();

}  // namespace Corvane::UI
