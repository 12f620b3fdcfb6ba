#pragma once
// The shop's two levels of tabs. A ShopTab is a container of content with its button; a ShopGroup is a
// tab that holds tabs of its own and remembers the last one the player picked. Pressing a tab's
// button picks it (the group wires its tabs' buttons, the shop screen its groups').

#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

class ShopTab : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::GameObject> m_Container;
    Platform::Ref<Core::UI::CoreButton> m_Button;
    Platform::Ref<Platform::FeedbackPlayer> m_BtnShowFeedback;  // optional
    Platform::Ref<Platform::FeedbackPlayer> m_BtnHideFeedback;  // optional

    ShopTab() = default;
    virtual void Show();
    virtual void Hide();
    // The container is set and active.
    bool m_IsActive() const;

    template <class V>
    void Fields(V& v) {
        v("m_Container", m_Container);
        v("m_Button", m_Button);
        v("m_BtnShowFeedback", m_BtnShowFeedback);
        v("m_BtnHideFeedback", m_BtnHideFeedback);
    }

protected:
    void OnCreate() override;
};

// One of many tabs (or groups) on view at a time, the last one picked remembered.
namespace ShopTabs {

// Hides them all, then shows the last one picked, or the first when none has been (unrecorded).
template <class T>
void ShowRemembered(const std::vector<Platform::Ref<T>>& all, const Platform::Ref<T>& last) {
    for (const auto& tab : all)
        if (T* shown = tab.Get()) shown->Hide();
    T* tab = last.Get();
    if (!tab && !all.empty()) tab = all.front().Get();
    if (tab) tab->Show();
}

// Shows `picked` in place of the last one picked and records it. Before any pick the first one is on
// view unrecorded: it goes too, or two would lie on top of each other.
template <class T>
void ShowPicked(const std::vector<Platform::Ref<T>>& all, Platform::Ref<T>& last, T* picked) {
    if (T* previous = last.Get()) {
        previous->Hide();
    } else {
        for (const auto& tab : all)
            if (T* shown = tab.Get(); shown && shown != picked && shown->m_IsActive()) shown->Hide();
    }
    if (!picked) return;
    picked->Show();
    last = Platform::Ref<T>(picked);
}

// The first one whose container is active, or null.
template <class T>
T* FirstActive(const std::vector<Platform::Ref<T>>& all) {
    for (const auto& tab : all)
        if (T* found = tab.Get(); found && found->m_IsActive()) return found;
    return nullptr;
}

// Connects each one's button to `pick`, called with that one.
template <class T, class Pick>
void ConnectButtons(const std::vector<Platform::Ref<T>>& all, std::vector<Platform::ScopedConnection>& out,
                    Pick pick) {
    for (const auto& tab : all) {
        T* target = tab.Get();
        Core::UI::CoreButton* button = target ? target->m_Button.Get() : nullptr;
        if (!button) continue;
        out.emplace_back(button->onClick, button->onClick.Connect([pick, tab] { pick(tab.Get()); }));
    }
}

}  // namespace ShopTabs

class ShopGroup final : public ShopTab {
public:
    std::vector<Platform::Ref<ShopTab>> m_Tabs;

    ShopGroup() = default;
    // Shows the group and, of its tabs, the last one picked (or the first).
    void Show() override;
    void ShowTab(ShopTab* _tab);
    void HideTab(ShopTab* _tab);
    ShopTab* GetActiveTab() const;

    template <class V>
    void Fields(V& v) {
        ShopTab::Fields(v);
        v("m_Tabs", m_Tabs);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Made again at every showing: when a scene is loaded the group is enabled before its references
    // are resolved.
    void ConnectTabButtons();

    Platform::Ref<ShopTab> m_LastActiveTab;
    std::vector<Platform::ScopedConnection> m_TabClicks;
};

}  // namespace Corvane::UI
