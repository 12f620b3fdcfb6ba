/*
 * Hands the view from one virtual camera to another when PlayStart is raised, listening only while
 * the component is enabled.
 */
#include "gang/StartCamController.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "platform/Log.h"

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;

void StartCamController::StartFeedbacks(const Corvane::Managers::EventParams&) {
    // A missing camera on this object is passed over, and the play camera is still enabled. A
    // repeated event just sets the same states again.
    if (auto* own = GetComponent<Platform::VirtualCamera>()) own->SetEnabled(false);
    if (Platform::VirtualCamera* play = MainVirtualCamera.Get())
        play->SetEnabled(true);
    else
        Platform::Log::Warning("StartCamController on '" + Name() +
                               "' has no MainVirtualCamera; no camera takes over at the start of play");
}

void StartCamController::OnEnable() {
    EventManager::StartListening("PlayStart", EventListener::Bind<&StartCamController::StartFeedbacks>(this));
}

void StartCamController::OnDisable() {
    EventManager::StopListening("PlayStart", EventListener::Bind<&StartCamController::StartFeedbacks>(this));
}
