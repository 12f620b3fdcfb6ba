/*
 * Registers the reward screen types by name, together with the methods that content can bind to by
 * name. Methods without a text argument are added as member pointers; those that need one go
 * through a small lambda that converts the text first. Both property button types share one
 * template, so they offer the same methods.
 */
#include "ui/RewardUiTypes.h"

#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "ui/ChanceMeter.h"
#include "ui/CompletedScreen.h"
#include "ui/IncrementalPropertyButton.h"
#include "ui/PropertyBtn.h"

namespace Corvane::UI {

namespace {

// A binding's argument as a whole number; anything else is logged and reads 0.
int32_t IntArgument(const std::string& text, const char* method) {
    char* end = nullptr;
    // strtol stops at the first character it cannot use: "12" leaves end at the terminator and
    // gives 12, while "12x" leaves it at the x and is rejected. Empty text also ends at the
    // terminator, hence its separate test.
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') {
        Platform::Log::Warning(std::string(method) + ": the binding's argument '" + text +
                               "' is not a number; 0 is used");
        return 0;
    }
    return static_cast<int32_t>(value);
}

template <class Button>
void AddPropertyButtonMethods(const std::string& name) {
    using Platform::HookMethods;
    // The address of an inherited method is a pointer to a PropertyBtn member, so the class is
    // named explicitly.
    HookMethods::Add<Button>(name, "OnClick", &Button::OnClick);
    HookMethods::Add<Button>(name, "UpdateState", &Button::UpdateState);
    // "true" for a rewarded purchase, anything else for a plain one.
    HookMethods::Add(name, "IncrementValue", [](Platform::Component& c, const std::string& argument) {
        // The cast is unchecked: name must be the one Button itself is registered under. The match
        // is exact, so "True" counts as a plain purchase.
        static_cast<Button&>(c).IncrementValue(argument == "true");
    });
}

}  // namespace

void RegisterRewardUiTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddComponent<ChanceMeter>("ChanceMeter");
    types.AddComponent<CompletedScreen>("CompletedScreen");
    types.AddComponent<IncrementalPropertyButton>("IncrementalPropertyButton");
    types.AddComponent<PropertyBtn>("PropertyBtn");

    using Platform::HookMethods;
    HookMethods::Add<CompletedScreen>("CompletedScreen", "Show", &CompletedScreen::Show);
    HookMethods::Add<CompletedScreen>("CompletedScreen", "Hide", &CompletedScreen::Hide);
    HookMethods::Add<CompletedScreen>("CompletedScreen", "StartReward", &CompletedScreen::StartReward);
    HookMethods::Add<CompletedScreen>("CompletedScreen", "StartRewardAndWait",
                                      &CompletedScreen::StartRewardAndWait);
    HookMethods::Add<CompletedScreen>("CompletedScreen", "OnClickNextBtn", &CompletedScreen::OnClickNextBtn);

    HookMethods::Add<ChanceMeter>("ChanceMeter", "OnBtnClickRewardClaim",
                                  &ChanceMeter::OnBtnClickRewardClaim);
    HookMethods::Add<ChanceMeter>("ChanceMeter", "OnBtnClickRewardCollect",
                                  &ChanceMeter::OnBtnClickRewardCollect);
    HookMethods::Add<ChanceMeter>("ChanceMeter", "StopMeter", &ChanceMeter::StopMeter);
    HookMethods::Add("ChanceMeter", "Setup", [](Platform::Component& c, const std::string& argument) {
        // "3" reaches Setup as 3; "three" is logged and reaches it as 0.
        static_cast<ChanceMeter&>(c).Setup(IntArgument(argument, "ChanceMeter.Setup"));
    });

    AddPropertyButtonMethods<PropertyBtn>("PropertyBtn");
    AddPropertyButtonMethods<IncrementalPropertyButton>("IncrementalPropertyButton");
}

}  // namespace Corvane::UI
