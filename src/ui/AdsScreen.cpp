/*
 * Switches the ads overlay's root on at start and mirrors the ads manager's banner signal onto the
 * banner line, subscribed only from enable to disable.
 */
#include "ui/AdsScreen.h"

namespace Corvane::UI {

void AdsScreen::OnStart() {
    Screen::OnStart();
    if (Platform::GameObject* root = VisualRoot()) root->SetActive(true);
}

void AdsScreen::OnEnable() {
    Screen::OnEnable();
    // Without a manager nothing is connected and the line stays as it was.
    if (Managers::AdsManager* ads = Managers::AdsManager::Instance())
        m_BannerConnection = Platform::ScopedConnection(
            ads->BannerLineShown, ads->BannerLineShown.Connect([this](bool shown) { SetBannerLine(shown); }));
}

void AdsScreen::OnDisable() {
    m_BannerConnection.Reset();
    Screen::OnDisable();
}

void AdsScreen::SetBannerLine(bool shown) {
    if (Platform::GameObject* line = m_BannerLine.Get()) line->SetActive(shown);
}

}  // namespace Corvane::UI
