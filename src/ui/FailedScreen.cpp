/*
 * Passes the retry press to the game manager, if one exists.
 */
#include "ui/FailedScreen.h"

#include "flow/GameManager.h"

namespace Corvane::UI {

void FailedScreen::OnClickRestartBtn() {
    if (auto* game = Managers::GameManager::Instance()) game->RestartLevel();
}

}  // namespace Corvane::UI
