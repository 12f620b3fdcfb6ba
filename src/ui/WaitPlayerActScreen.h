#pragma once
// Before play, after tap-to-play: waits for the player's act. The screen asks the player to hold and
// drag, so the act is the finger touching down anywhere while it shows (the run starts under the held
// finger, which then steers); a press on its button counts too.

#include "platform/Signal.h"
#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class WaitPlayerActScreen final : public LevelLoopScreen<WaitPlayerActScreen> {
public:
    static constexpr const char* kShowEvent = "WaitPlayerActStart";
    static constexpr const char* kHideEvent = "WaitPlayerActEnd";

    WaitPlayerActScreen() = default;
    void OnClickPlayBtn();

protected:
    void OnDisable() override;
    void OnShowEvent() override;
    void OnHideEvent() override;

private:
    Platform::ScopedConnection m_FingerDown;
};

}  // namespace Corvane::UI
