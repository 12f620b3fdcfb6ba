/*
 * Forwards a button's event name to analytics with the level number current at the call.
 */
#include "ui/UiAnalytics.h"

#include "flow/GameManager.h"
#include "platform/services/Services.h"

namespace Corvane::UI {

void SendButtonEvent(const std::string& name) {
    Platform::Services::GetAnalytics().CustomEvent(name, Managers::GameManager::CurrentLevelNumber());
}

}  // namespace Corvane::UI
