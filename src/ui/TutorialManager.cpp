/*
 * Turns show and hide calls into bus events carrying the id, so callers need no reference to the
 * hint itself.
 */
#include "ui/TutorialManager.h"

#include "flow/EventManager.h"

namespace Corvane::Managers {

void TutorialManager::ShowTutorial(const std::string& _id) {
    EventManager::TriggerEvent("OnTutorialShow", EventParams{{EventParams::kId, _id}});
}

void TutorialManager::HideTutorial(const std::string& _id) {
    EventManager::TriggerEvent("OnTutorialHide", EventParams{{EventParams::kId, _id}});
}

}  // namespace Corvane::Managers
