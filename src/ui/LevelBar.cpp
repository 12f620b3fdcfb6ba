#include "ui/LevelBar.h"

#include <string>

#include "flow/GameManager.h"

namespace Corvane::UI {

void LevelBar::OnCreate() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->Initialize();
}

void LevelBar::OnEnable() {
    if (Platform::TextLabel* label = m_LevelText.Get())
        label->text = "Level " + std::to_string(Managers::GameManager::CurrentLevelNumber());
}

void LevelBar::OnDisable() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->ResetFeedbacks();
}

}  // namespace Corvane::UI
