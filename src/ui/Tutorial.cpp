/*
 * Shows and hides hints by switching their game object active or inactive. The base class acts
 * directly on the object it refers to; the derived class subscribes to two bus events and passes
 * on only the requests that carry its own id. Enabling runs the set-up, which hides the hint and
 * then subscribes, and disabling unsubscribes.
 */
#include "ui/Tutorial.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"

namespace Corvane::Core::UI {

void Tutorial::Setup() {
    Hide();
}

void Tutorial::Show() {
    if (Platform::GameObject* object = m_TutorialObject.Get()) object->SetActive(true);
}

void Tutorial::Hide() {
    if (Platform::GameObject* object = m_TutorialObject.Get()) object->SetActive(false);
}

bool Tutorial::IsVisible() const {
    const Platform::GameObject* object = m_TutorialObject.Get();
    return object && object->ActiveSelf();
}

}  // namespace Corvane::Core::UI

namespace Corvane::UI {

namespace {

// The cast picks the overload that takes event parameters, since Show also names one without. Each
// call builds a new listener, so StopListening relies on listeners bound to the same method and
// object matching.
Managers::EventListener ShowListener(TutorialObject* tutorial) {
    return Managers::EventListener::Bind<static_cast<void (TutorialObject::*)(const Managers::EventParams&)>(
        &TutorialObject::Show)>(tutorial);
}
Managers::EventListener HideListener(TutorialObject* tutorial) {
    return Managers::EventListener::Bind<static_cast<void (TutorialObject::*)(const Managers::EventParams&)>(
        &TutorialObject::Hide)>(tutorial);
}

// A request for "drag to steer" matches only hints with exactly that m_Id; one without a string id
// matches none.
bool Names(const Managers::EventParams& params, const std::string& id) {
    const std::string* requested = params.Find<std::string>(Managers::EventParams::kId);
    return requested && *requested == id;
}

}  // namespace

void TutorialObject::Setup() {
    // Qualified because a plain Setup() would call this override again without end.
    Tutorial::Setup();
    // One registration per enabling: a second set-up while enabled replaces the first.
    Managers::EventManager::StopListening(kShowEvent, ShowListener(this));
    Managers::EventManager::StopListening(kHideEvent, HideListener(this));
    Managers::EventManager::StartListening(kShowEvent, ShowListener(this));
    Managers::EventManager::StartListening(kHideEvent, HideListener(this));
}

// The hint object keeps its active state here; the next enabling hides it through Setup().
void TutorialObject::OnDisable() {
    Managers::EventManager::StopListening(kShowEvent, ShowListener(this));
    Managers::EventManager::StopListening(kHideEvent, HideListener(this));
}

void TutorialObject::Show(const Managers::EventParams& params) {
    if (Names(params, m_Id)) Tutorial::Show();
}

void TutorialObject::Hide(const Managers::EventParams& params) {
    if (Names(params, m_Id)) Tutorial::Hide();
}

}  // namespace Corvane::UI
