#include "ui/UiAnalytics.h"

#include "flow/GameManager.h"
#include "platform/services/Services.h"

namespace Corvane::UI {

int64_t CurrentLevelNumber() {
    return static_cast<int64_t>(Managers::GameManager::m_CurrentLevelIndex()) + 1;
}

void SendButtonEvent(const std::string& name) {
    Platform::Services::GetAnalytics().CustomEvent(name, CurrentLevelNumber());
}

}  // namespace Corvane::UI
