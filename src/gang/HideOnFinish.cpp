/*
 * Listens for "PlayEnd" only between enabling and disabling, and answers it by deactivating its
 * own object.
 */
#include "gang/HideOnFinish.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "platform/GameObject.h"

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;

void HideOnFinish::Close(const Corvane::Managers::EventParams&) {
    GetGameObject()->SetActive(false);
}

void HideOnFinish::OnEnable() {
    EventManager::StartListening("PlayEnd", EventListener::Bind<&HideOnFinish::Close>(this));
}

void HideOnFinish::OnDisable() {
    // Binds the same method and object as OnEnable, so the two calls must change together.
    EventManager::StopListening("PlayEnd", EventListener::Bind<&HideOnFinish::Close>(this));
}
