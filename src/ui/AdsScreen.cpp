#include "ui/AdsScreen.h"

namespace Corvane::UI {

void AdsScreen::OnStart() {
    Screen::OnStart();
    if (Platform::GameObject* root = VisualRoot()) root->SetActive(true);
}

void AdsScreen::OnEnable() {
    Screen::OnEnable();
    if (Managers::AdsManager* ads = Managers::AdsManager::Instance()) {
        m_Ads = Platform::Ref<Managers::AdsManager>(ads);
        m_BannerConnection = ads->BannerLineShown.Connect([this](bool shown) { SetBannerLine(shown); });
    }
}

void AdsScreen::OnDisable() {
    if (Managers::AdsManager* ads = m_Ads.Get()) ads->BannerLineShown.Disconnect(m_BannerConnection);
    m_Ads = {};
    m_BannerConnection = 0;
    Screen::OnDisable();
}

void AdsScreen::SetBannerLine(bool shown) {
    if (Platform::GameObject* line = m_BannerLine.Get()) line->SetActive(shown);
}

}  // namespace Corvane::UI
