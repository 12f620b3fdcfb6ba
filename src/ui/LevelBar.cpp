/*
 * Writes the level label on enabling and prepares and resets the feedback player, skipping
 * whichever reference is unset.
 */
#include "ui/LevelBar.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"

namespace Corvane::UI {

void LevelBar::OnCreate() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->Initialize();
}

void LevelBar::OnEnable() {
    Platform::TextLabel* label = m_LevelText.Get();
    if (!label) return;
    const Managers::LevelManager* level = Managers::LevelManager::Instance();
    // A missing level manager and an empty title both fall back to the number.
    label->text = level && !level->LevelTitle.empty()
                      ? level->LevelTitle
                      : "Level " + std::to_string(Managers::GameManager::CurrentLevelNumber());
}

void LevelBar::OnDisable() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->ResetFeedbacks();
}

}  // namespace Corvane::UI
