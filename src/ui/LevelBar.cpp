#include "ui/LevelBar.h"

#include <string>

#include "ui/UiAnalytics.h"

namespace Corvane::UI {

void LevelBar::OnCreate() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->Initialize();
}

void LevelBar::OnEnable() {
    if (Platform::TextLabel* label = m_LevelText.Get())
        label->text = "Level " + std::to_string(CurrentLevelNumber());
}

void LevelBar::OnDisable() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->ResetFeedbacks();
}

}  // namespace Corvane::UI
