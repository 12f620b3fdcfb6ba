#include "ui/WaitPlayerActScreen.h"

#include "flow/GameManager.h"

namespace Corvane::UI {

void WaitPlayerActScreen::OnClickPlayBtn() {
    if (auto* game = Managers::GameManager::Instance()) game->m_IsPlayerAct = true;
}

}  // namespace Corvane::UI
