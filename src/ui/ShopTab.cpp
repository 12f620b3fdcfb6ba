/*
 * Switches tab containers on and off with button feedback, and lets a group run its own set of
 * tabs on top of that. Showing a group activates its container, reconnects its tab buttons and
 * then brings up the remembered tab. Picking a tab and finding the active one go through the
 * ShopTabs templates, which work on any list of tabs or groups.
 */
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
    ShopTabs::ShowRemembered(m_Tabs, m_LastActiveTab);
}

void ShopGroup::ShowTab(ShopTab* _tab) {
    ShopTabs::ShowPicked(m_Tabs, m_LastActiveTab, _tab);
}

void ShopGroup::HideTab(ShopTab* _tab) {
    if (_tab) _tab->Hide();
}

ShopTab* ShopGroup::GetActiveTab() const {
    return ShopTabs::FirstActive(m_Tabs);
}

void ShopGroup::OnEnable() {
    ConnectTabButtons();
}

void ShopGroup::ConnectTabButtons() {
    // Enabling and showing both connect, so without this a tap would pick its tab twice.
    m_TabClicks.clear();
    ShopTabs::ConnectButtons(m_Tabs, m_TabClicks, [self = Platform::Ref<ShopGroup>(this)](ShopTab* tab) {
        if (ShopGroup* group = self.Get()) group->ShowTab(tab);
    });
}

void ShopGroup::OnDisable() {
    m_TabClicks.clear();
}

}  // namespace Corvane::UI
