#include "ui/WaitPlayerActScreen.h"

#include "flow/GameManager.h"
#include "platform/input/TouchService.h"

namespace Corvane::UI {

void WaitPlayerActScreen::OnClickPlayBtn() {
    if (auto* game = Managers::GameManager::Instance()) game->m_IsPlayerAct = true;
}

void WaitPlayerActScreen::OnDisable() {
    m_FingerDown.Reset();
    LevelLoopScreen::OnDisable();
}

void WaitPlayerActScreen::OnShowEvent() {
    Show();
    // Only a touch made while the screen asks for it counts: a finger still down from an earlier
    // screen touched down before.
    if (Platform::TouchService* touch = Platform::TouchService::Current())
        m_FingerDown = Platform::ScopedConnection(
            touch->OnFingerDown,
            touch->OnFingerDown.Connect([this](const Platform::Finger&) { OnClickPlayBtn(); }));
}

void WaitPlayerActScreen::OnHideEvent() {
    m_FingerDown.Reset();
    Hide();
}

}  // namespace Corvane::UI
