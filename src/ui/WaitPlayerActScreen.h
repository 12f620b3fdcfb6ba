#pragma once
// Before play, after tap-to-play: waits for the player's act (a press on its button).

#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class WaitPlayerActScreen final : public LevelLoopScreen<WaitPlayerActScreen> {
public:
    static constexpr const char* kShowEvent = "WaitPlayerActStart";
    static constexpr const char* kHideEvent = "WaitPlayerActEnd";

    WaitPlayerActScreen() = default;
    WaitPlayerActScreen(const WaitPlayerActScreen& other) : LevelLoopScreen(other) {}

    void OnClickPlayBtn();
};

}  // namespace Corvane::UI
