#pragma once
// The always-present ads overlay: the banner line (switched by the ads manager) and the rewarded
// state pop-up. It never hides after its first start; the banner line is on exactly while the ads
// manager last reported ads as active.

#include "economy/AdsManager.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "ui/RewardedStatePopUp.h"
#include "ui/Screen.h"

namespace Corvane::UI {

class AdsScreen final : public Core::UI::Screen<AdsScreen> {
public:
    Platform::Ref<Platform::GameObject> m_BannerLine;
    Platform::Ref<RewardedStatePopUp> m_RewardStatePopup;

    AdsScreen() = default;
    template <class V>
    void Fields(V& v) {
        Screen::Fields(v);
        v("m_BannerLine", m_BannerLine);
        v("m_RewardStatePopup", m_RewardStatePopup);
    }

protected:
    void OnStart() override;
    // Follows the ads manager's banner notices while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBannerLine(bool shown);

    // Safe when the manager goes first, as it may when the game shuts down.
    Platform::ScopedConnection m_BannerConnection;
};

}  // namespace Corvane::UI
