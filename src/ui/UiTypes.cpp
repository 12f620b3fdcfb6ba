#include "ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

void RegisterUiTypes() {
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<Core::UI::CoreButton>("CoreButton");

    // Methods that content binds to button clicks and other hooks.
    using Platform::HookMethods;
    HookMethods::Add<Core::UI::CoreButton>("CoreButton", "NormalState", &Core::UI::CoreButton::NormalState);
    HookMethods::Add<Core::UI::CoreButton>("CoreButton", "HighLightState",
                                           &Core::UI::CoreButton::HighLightState);
    HookMethods::Add<Core::UI::CoreButton>("CoreButton", "PressState", &Core::UI::CoreButton::PressState);
    HookMethods::Add<Core::UI::CoreButton>("CoreButton", "SelectState", &Core::UI::CoreButton::SelectState);
    HookMethods::Add<Core::UI::CoreButton>("CoreButton", "DisableState", &Core::UI::CoreButton::DisableState);
}

}  // namespace Corvane::UI
