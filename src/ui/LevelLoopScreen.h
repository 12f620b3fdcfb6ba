#pragma once
// A screen that follows the level loop: it shows on one bus event and hides on another, listening
// while it is enabled. T names the events as static members:
//
//   class FailedScreen final : public LevelLoopScreen<FailedScreen> {
//   public:
//       static constexpr const char* kShowEvent = "LevelFailStart";
//       static constexpr const char* kHideEvent = "LevelFailEnd";
//   };

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "flow/EventParams.h"
#include "ui/Screen.h"

namespace Corvane::UI {

template <class T>
class LevelLoopScreen : public Core::UI::Screen<T> {
protected:
    LevelLoopScreen() = default;
    void OnEnable() override {
        Core::UI::Screen<T>::OnEnable();
        Managers::EventManager::StartListening(T::kShowEvent, ShowListener());
        Managers::EventManager::StartListening(T::kHideEvent, HideListener());
    }
    void OnDisable() override {
        Managers::EventManager::StopListening(T::kShowEvent, ShowListener());
        Managers::EventManager::StopListening(T::kHideEvent, HideListener());
        Core::UI::Screen<T>::OnDisable();
    }

    // What the events do; the parameters are not needed.
    virtual void OnShowEvent() { this->Show(); }
    virtual void OnHideEvent() { this->Hide(); }

private:
    void HandleShowEvent(const Managers::EventParams&) { OnShowEvent(); }
    void HandleHideEvent(const Managers::EventParams&) { OnHideEvent(); }
    Managers::EventListener ShowListener() {
        return Managers::EventListener::Bind<&LevelLoopScreen::HandleShowEvent>(this);
    }
    Managers::EventListener HideListener() {
        return Managers::EventListener::Bind<&LevelLoopScreen::HandleHideEvent>(this);
    }
};

}  // namespace Corvane::UI
