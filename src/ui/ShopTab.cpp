#include "ui/ShopTab.h"

namespace Corvane::UI {

void ShopTab::OnCreate() {
    if (Platform::FeedbackPlayer* player = m_BtnShowFeedback.Get()) player->Initialize();
    if (Platform::FeedbackPlayer* player = m_BtnHideFeedback.Get()) player->Initialize();
}

void ShopTab::Show() {
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(true);
    if (Platform::FeedbackPlayer* player = m_BtnShowFeedback.Get()) player->PlayFeedbacks();
}

void ShopTab::Hide() {
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(false);
    if (Platform::FeedbackPlayer* player = m_BtnHideFeedback.Get()) player->PlayFeedbacks();
}

bool ShopTab::m_IsActive() const {
    const Platform::GameObject* container = m_Container.Get();
    return container && container->ActiveSelf();
}

void ShopGroup::Show() {
    ShopTab::Show();
    ConnectTabButtons();
    for (const auto& tab : m_Tabs)
        if (ShopTab* shown = tab.Get()) shown->Hide();
    ShopTab* tab = m_LastActiveTab.Get();
    if (!tab && !m_Tabs.empty()) tab = m_Tabs.front().Get();
    if (tab) tab->Show();
}

void ShopGroup::ShowTab(ShopTab* _tab) {
    if (ShopTab* last = m_LastActiveTab.Get()) {
        last->Hide();
    } else {
        // Nothing picked yet: the first tab is on view unrecorded, and must not stay under the new one.
        for (const auto& tab : m_Tabs)
            if (ShopTab* shown = tab.Get(); shown && shown != _tab && shown->m_IsActive()) shown->Hide();
    }
    if (!_tab) return;
    _tab->Show();
    m_LastActiveTab = Platform::Ref<ShopTab>(_tab);
}

void ShopGroup::HideTab(ShopTab* _tab) {
    if (_tab) _tab->Hide();
}

ShopTab* ShopGroup::GetActiveTab() const {
    for (const auto& tab : m_Tabs)
        if (ShopTab* found = tab.Get(); found && found->m_IsActive()) return found;
    return nullptr;
}

void ShopGroup::OnEnable() {
    ConnectTabButtons();
}

void ShopGroup::ConnectTabButtons() {
    m_TabClicks.clear();
    for (const auto& tab : m_Tabs) {
        ShopTab* target = tab.Get();
        Core::UI::CoreButton* button = target ? target->m_Button.Get() : nullptr;
        if (!button) continue;
        m_TabClicks.emplace_back(*button, button->onClick,
                                 button->onClick.Connect([self = Platform::Ref<ShopGroup>(this), tab] {
                                     if (ShopGroup* group = self.Get()) group->ShowTab(tab.Get());
                                 }));
    }
}

void ShopGroup::OnDisable() {
    m_TabClicks.clear();
}

}  // namespace Corvane::UI
