/*
 * Registers the interface's component types by name, then the methods that content can call on
 * them, by type and method name. Game icons are registered first, and the reward and shop types
 * last through their own functions. Content refers to the strings given here, so renaming a class
 * or method in C++ leaves existing content valid only while its string stays the same.
 */
#include "ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "ui/AdsScreen.h"
#include "ui/CoreButton.h"
#include "ui/CurrencyBar.h"
#include "ui/FailedScreen.h"
#include "ui/GameIcons.h"
#include "ui/GameScreen.h"
#include "ui/JoystickScreen.h"
#include "ui/LevelBar.h"
#include "ui/MoneyUIController.h"
#include "ui/RewardUiTypes.h"
#include "ui/RewardedStatePopUp.h"
#include "ui/SettingsBar.h"
#include "ui/ShopUiTypes.h"
#include "ui/SplashScreen.h"
#include "ui/TapToPlayScreen.h"
#include "ui/WaitPlayerActScreen.h"

namespace Corvane::UI {

namespace {
// Takes only methods without parameters that return void. Callers name T explicitly: the address
// of an inherited method has the base class's type, so deduction from it would pick the base,
// while a given T lets the pointer convert to the derived type.
template <class T>
void Bind(const char* type, const char* method, void (T::*call)()) {
    Platform::HookMethods::Add<T>(type, method, call);
}
}  // namespace

void RegisterUiTypes() {
    RegisterGameIcons();
    [[maybe_unused]] Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // One line per type, kept in alphabetical order of the registered name.
    types.AddComponent<AdsScreen>("AdsScreen");
    // The registered name is the bare class name, without the Core::UI namespace.
    types.AddComponent<Core::UI::CoreButton>("CoreButton");
    types.AddComponent<CurrencyBar>("CurrencyBar");
    types.AddComponent<FailedScreen>("FailedScreen");
    types.AddComponent<GameScreen>("GameScreen");
    types.AddComponent<JoystickScreen>("JoystickScreen");
    types.AddComponent<LevelBar>("LevelBar");
    types.AddComponent<MoneyUIController>("MoneyUIController");
    types.AddComponent<RewardedStatePopUp>("RewardedStatePopUp");
    types.AddComponent<SettingsBar>("SettingsBar");
    types.AddComponent<SplashScreen>("SplashScreen");
    types.AddComponent<TapToPlayScreen>("TapToPlayScreen");
    types.AddComponent<WaitPlayerActScreen>("WaitPlayerActScreen");

    // Methods that content binds to button clicks and other hooks, by type.
    using Core::UI::CoreButton;
    // The type string repeats the name passed to AddComponent above. The compiler doesn't compare
    // the two, so a misspelt one still builds.
    Bind<CoreButton>("CoreButton", "NormalState", &CoreButton::NormalState);
    Bind<CoreButton>("CoreButton", "HighLightState", &CoreButton::HighLightState);
    Bind<CoreButton>("CoreButton", "PressState", &CoreButton::PressState);
    Bind<CoreButton>("CoreButton", "SelectState", &CoreButton::SelectState);
    Bind<CoreButton>("CoreButton", "DisableState", &CoreButton::DisableState);
    Bind<FailedScreen>("FailedScreen", "OnClickRestartBtn", &FailedScreen::OnClickRestartBtn);
    Bind<MoneyUIController>("MoneyUIController", "CreateMoney", &MoneyUIController::CreateMoney);
    Bind<GameScreen>("GameScreen", "OnClickIncreaseCoin", &GameScreen::OnClickIncreaseCoin);
    Bind<GameScreen>("GameScreen", "OnClickDecreaseCoin", &GameScreen::OnClickDecreaseCoin);
    Bind<GameScreen>("GameScreen", "OnClickFinishLevel", &GameScreen::OnClickFinishLevel);
    Bind<GameScreen>("GameScreen", "OnClickCompleteLevel", &GameScreen::OnClickCompleteLevel);
    Bind<GameScreen>("GameScreen", "OnClickFailLevel", &GameScreen::OnClickFailLevel);
    Bind<RewardedStatePopUp>("RewardedStatePopUp", "Show", &RewardedStatePopUp::Show);
    Bind<RewardedStatePopUp>("RewardedStatePopUp", "Hide", &RewardedStatePopUp::Hide);
    Bind<SettingsBar>("SettingsBar", "OnClickBtn", &SettingsBar::OnClickBtn);
    Bind<SettingsBar>("SettingsBar", "OnClickBtnHaptic", &SettingsBar::OnClickBtnHaptic);
    Bind<SettingsBar>("SettingsBar", "OnClickBtnSound", &SettingsBar::OnClickBtnSound);
    // For example, a button hook naming "TapToPlayScreen" and "OnClickPlayBtn" leads to the method
    // that releases the tap-to-play wait.
    Bind<TapToPlayScreen>("TapToPlayScreen", "OnClickPlayBtn", &TapToPlayScreen::OnClickPlayBtn);
    Bind<TapToPlayScreen>("TapToPlayScreen", "OnClickShopBtn", &TapToPlayScreen::OnClickShopBtn);
    // Shares its method name with the TapToPlayScreen entry, so the type string tells them apart;
    // this one sets the game manager's m_IsPlayerAct instead.
    Bind<WaitPlayerActScreen>("WaitPlayerActScreen", "OnClickPlayBtn", &WaitPlayerActScreen::OnClickPlayBtn);

    RegisterRewardUiTypes();
    RegisterShopUiTypes();
}

}  // namespace Corvane::UI
