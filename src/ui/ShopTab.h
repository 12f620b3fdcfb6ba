#pragma once
// The shop's two levels of tabs. A ShopTab is a container of content with its button; a ShopGroup is a
// tab that holds tabs of its own and remembers the last one the player picked. Pressing a tab's
// button picks it (the group wires its tabs' buttons, the shop screen its groups').

#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/ObjectConnection.h"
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
    ShopTab(const ShopTab& other)
        : ObjectBehaviour(other),
          m_Container(other.m_Container),
          m_Button(other.m_Button),
          m_BtnShowFeedback(other.m_BtnShowFeedback),
          m_BtnHideFeedback(other.m_BtnHideFeedback) {}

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

class ShopGroup final : public ShopTab {
public:
    std::vector<Platform::Ref<ShopTab>> m_Tabs;

    ShopGroup() = default;
    ShopGroup(const ShopGroup& other) : ShopTab(other), m_Tabs(other.m_Tabs) {}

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
    std::vector<Platform::ObjectConnection> m_TabClicks;
};

}  // namespace Corvane::UI
