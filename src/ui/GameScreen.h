#pragma once
// The in-game HUD during play: the level's coins, the level number and the settings bar (content),
// and debug buttons that end the level or change the coins, shown only while the remote debug
// switch is on.

#include "platform/GameObject.h"
#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class GameScreen final : public LevelLoopScreen<GameScreen> {
public:
    static constexpr const char* kShowEvent = "PlayStart";
    static constexpr const char* kHideEvent = "PlayEnd";

    // The debug buttons' container: active exactly while the remote debug switch is on, checked at
    // every show.
    Platform::Ref<Platform::GameObject> m_DebugButtons;

    GameScreen() = default;
    void Show() override;

    // Debug buttons.
    void OnClickIncreaseCoin();
    void OnClickDecreaseCoin();
    void OnClickFinishLevel();
    void OnClickCompleteLevel();
    void OnClickFailLevel();

    template <class V>
    void Fields(V& v) {
        LevelLoopScreen::Fields(v);
        v("m_DebugButtons", m_DebugButtons);
    }
};

}  // namespace Corvane::UI
