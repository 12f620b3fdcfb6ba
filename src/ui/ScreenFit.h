#pragma once
// How a screen's canvas fits the device: large screens (tablets) keep the layout's height, phones its
// width, so a portrait layout never spills off the sides of a phone and never looks tiny on a tablet.

#include "platform/services/ApplicationService.h"

namespace Corvane::Core::UI {

// Diagonals at or above this many inches match the height.
inline constexpr float kTabletDiagonalInches = 7.5f;

// The screen diagonal in inches. A dpi of 0 gives an infinite diagonal (an unknown density is
// treated as the large-screen case rather than dividing by zero).
float ScreenDiagonalInches(const Platform::ScreenInfo& screen);

// The canvas scaler's width-or-height match for that screen: 1 (height) or 0 (width).
float CanvasMatchFor(const Platform::ScreenInfo& screen);

}  // namespace Corvane::Core::UI
