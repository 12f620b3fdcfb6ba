#pragma once
// Before a level: the play button (and the upgrade buttons beside it) until the player taps.

#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class TapToPlayScreen final : public LevelLoopScreen<TapToPlayScreen> {
public:
    static constexpr const char* kShowEvent = "WaitTapToPlayStart";
    static constexpr const char* kHideEvent = "WaitTapToPlayEnd";

    TapToPlayScreen() = default;
    // Play button: reports the tap and releases the tap-to-play wait of the level loop.
    void OnClickPlayBtn();
    // Shop button: opens the shop over this screen.
    void OnClickShopBtn();
};

}  // namespace Corvane::UI
