/*
 * Opens and closes the shop and leaves the choice of group to the shared tab helpers, with
 * m_LastActiveGroup as the memory between showings. Show connects the buttons, then brings up the
 * remembered group; a tap on a group's button goes through ShowGroup, which updates that memory.
 * While enabled, the screen also listens for the end of tap-to-play and hides itself if it is
 * shown.
 */
#include "ui/ShopScreen.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "ui/TutorialManager.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

namespace {
constexpr const char* kTapToPlayEnd = "WaitTapToPlayEnd";
}

void ShopScreen::Show() {
    Screen::Show();
    ConnectButtons();
    ShopTabs::ShowRemembered(m_Groups, m_LastActiveGroup);
    // The hint points at the shop button: once the shop is open it has done its work.
    if (auto* tutorials = Managers::TutorialManager::Instance()) tutorials->HideTutorial(kNewInShopHint);
}

// A null group hides the one on view and leaves the remembered pick unchanged.
void ShopScreen::ShowGroup(ShopGroup* _group) {
    ShopTabs::ShowPicked(m_Groups, m_LastActiveGroup, _group);
}

void ShopScreen::HideGroup(ShopGroup* _group) {
    if (_group) _group->Hide();
}

ShopGroup* ShopScreen::GetActiveGroup() const {
    return ShopTabs::FirstActive(m_Groups);
}

void ShopScreen::OnClickCloseBtn() {
    SendButtonEvent("btn_shopclose_tapped");
    Hide();
}

void ShopScreen::ConnectButtons() {
    // OnEnable and Show both come here, so the old connections go first, or one tap would be
    // handled twice.
    m_Clicks.clear();
    const Platform::Ref<ShopScreen> self(this);
    ShopTabs::ConnectButtons(m_Groups, m_Clicks, [self](ShopGroup* group) {
        if (ShopScreen* screen = self.Get()) screen->ShowGroup(group);
    });
    if (Core::UI::CoreButton* close = m_CloseButton.Get())
        m_Clicks.emplace_back(close->onClick, close->onClick.Connect([self] {
            if (ShopScreen* screen = self.Get()) screen->OnClickCloseBtn();
        }));
}

void ShopScreen::OnEnable() {
    Screen::OnEnable();
    ConnectButtons();
    Managers::EventManager::StartListening(kTapToPlayEnd,
                                           Managers::EventListener::Bind<&ShopScreen::OnTapToPlayEnd>(this));
}

void ShopScreen::OnDisable() {
    // Must mirror OnEnable: the same event, method and object.
    Managers::EventManager::StopListening(kTapToPlayEnd,
                                          Managers::EventListener::Bind<&ShopScreen::OnTapToPlayEnd>(this));
    m_Clicks.clear();
    Screen::OnDisable();
}

void ShopScreen::OnTapToPlayEnd(const Managers::EventParams&) {
    if (IsShown()) Hide();
}

}  // namespace Corvane::UI
