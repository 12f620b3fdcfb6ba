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
    for (const auto& group : m_Groups)
        if (ShopGroup* shown = group.Get()) shown->Hide();
    ShopGroup* group = m_LastActiveGroup.Get();
    if (!group && !m_Groups.empty()) group = m_Groups.front().Get();
    if (group) group->Show();
    // The hint points at the shop button: once the shop is open it has done its work.
    if (auto* tutorials = Managers::TutorialManager::Instance()) tutorials->HideTutorial(kNewInShopHint);
}

void ShopScreen::ShowGroup(ShopGroup* _group) {
    if (ShopGroup* last = m_LastActiveGroup.Get()) {
        last->Hide();
    } else {
        // Nothing picked yet: the group on view is the first one, shown without being recorded, and it
        // must go too or two groups would lie on top of each other.
        for (const auto& group : m_Groups)
            if (ShopGroup* shown = group.Get(); shown && shown != _group && shown->m_IsActive())
                shown->Hide();
    }
    if (!_group) return;
    _group->Show();
    m_LastActiveGroup = Platform::Ref<ShopGroup>(_group);
}

void ShopScreen::HideGroup(ShopGroup* _group) {
    if (_group) _group->Hide();
}

ShopGroup* ShopScreen::GetActiveGroup() const {
    for (const auto& group : m_Groups)
        if (ShopGroup* found = group.Get(); found && found->m_IsActive()) return found;
    return nullptr;
}

void ShopScreen::OnClickCloseBtn() {
    SendButtonEvent("btn_shopclose_tapped");
    Hide();
}

void ShopScreen::ConnectButtons() {
    m_Clicks.clear();
    const Platform::Ref<ShopScreen> self(this);
    for (const auto& group : m_Groups) {
        ShopGroup* target = group.Get();
        Core::UI::CoreButton* button = target ? target->m_Button.Get() : nullptr;
        if (!button) continue;
        m_Clicks.emplace_back(*button, button->onClick, button->onClick.Connect([self, group] {
            if (ShopScreen* screen = self.Get()) screen->ShowGroup(group.Get());
        }));
    }
    if (Core::UI::CoreButton* close = m_CloseButton.Get())
        m_Clicks.emplace_back(*close, close->onClick, close->onClick.Connect([self] {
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
    Managers::EventManager::StopListening(kTapToPlayEnd,
                                          Managers::EventListener::Bind<&ShopScreen::OnTapToPlayEnd>(this));
    m_Clicks.clear();
    Screen::OnDisable();
}

void ShopScreen::OnTapToPlayEnd(const Managers::EventParams&) {
    if (IsShown()) Hide();
}

}  // namespace Corvane::UI
