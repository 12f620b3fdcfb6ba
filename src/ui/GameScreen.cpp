/*
 * Sets the debug buttons' visibility at each show and forwards presses to the player data or the
 * game manager, looked up at each press; without them a press does nothing.
 */
#include "ui/GameScreen.h"

#include "data/local/PlayerData.h"
#include "flow/GameManager.h"

namespace Corvane::UI {

namespace {
constexpr int32_t kDebugCoins = 10;
constexpr const char* kDebugSource = "debug_console";
}  // namespace

void GameScreen::Show() {
    LevelLoopScreen::Show();
    if (Platform::GameObject* buttons = m_DebugButtons.Get()) {
        const auto* game = Managers::GameManager::Instance();
        // Written in both directions, so a changed switch takes effect at the next show; without a
        // game manager the buttons are hidden.
        buttons->SetActive(game && game->m_IsDebug());
    }
}

void GameScreen::OnClickIncreaseCoin() {
    if (auto* player = Data::Local::PlayerData::Instance())
        player->IncreaseInGameCoin(kDebugCoins, kDebugSource);
}

void GameScreen::OnClickDecreaseCoin() {
    if (auto* player = Data::Local::PlayerData::Instance())
        player->DecreaseInGameCoin(kDebugCoins, kDebugSource);
}

void GameScreen::OnClickFinishLevel() {
    if (auto* game = Managers::GameManager::Instance()) game->FinishLevel();
}

void GameScreen::OnClickCompleteLevel() {
    if (auto* game = Managers::GameManager::Instance()) {
        game->FinishLevel();
        game->CompleteLevel();
    }
}

void GameScreen::OnClickFailLevel() {
    if (auto* game = Managers::GameManager::Instance()) {
        // Play is finished before the outcome is given, as in OnClickCompleteLevel.
        game->FinishLevel();
        game->FailLevel();
    }
}

}  // namespace Corvane::UI
