#pragma once
// The shop: a screen of groups (one per section of the catalogue), each with its tabs. It shows the
// group the player picked last (the first one until then). The tap-to-play screen opens it; its close
// button, or the level loop leaving the tap-to-play screen, closes it.

#include <vector>

#include "flow/EventParams.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "ui/Screen.h"
#include "ui/ShopTab.h"

namespace Corvane::UI {

class ShopScreen final : public Core::UI::Screen<ShopScreen> {
public:
    static constexpr const char* kNewInShopHint = "new in the shop";

    std::vector<Platform::Ref<ShopGroup>> m_Groups;
    Platform::Ref<Core::UI::CoreButton> m_CloseButton;  // optional

    ShopScreen() = default;
    void Show() override;
    void ShowGroup(ShopGroup* _group);
    void HideGroup(ShopGroup* _group);
    ShopGroup* GetActiveGroup() const;

    void OnClickCloseBtn();

    template <class V>
    void Fields(V& v) {
        Screen::Fields(v);
        v("m_Groups", m_Groups);
        v("m_CloseButton", m_CloseButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTapToPlayEnd(const Managers::EventParams&);
    // The group and close buttons' clicks. Made again at every showing: when a scene is loaded the
    // screen is enabled before its references are resolved.
    void ConnectButtons();

    Platform::Ref<ShopGroup> m_LastActiveGroup;
    std::vector<Platform::ScopedConnection> m_Clicks;
};

}  // namespace Corvane::UI
