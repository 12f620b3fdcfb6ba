#include "ui/SplashScreen.h"

#include "core/Utilities.h"
#include "flow/GameManager.h"

namespace Corvane::UI {

void SplashScreen::Show() {
    if (!m_ShowEveryLoad && m_ShowCount > 0) return;
    LevelLoopScreen::Show();
    ++m_ShowCount;
}

void SplashScreen::Hide() {
    if (!m_ShowEveryLoad && m_ShowCount > 1) return;
    LevelLoopScreen::Hide();
}

void SplashScreen::OnUpdate() {
    const auto* game = Managers::GameManager::Instance();
    if (Platform::Slider* slider = m_LoadingSlider.Get(); slider && game)
        slider->SetValue(game->m_LevelLoadProgression);
}

void SplashScreen::OnHideEvent() {
    // A handle, not this: the screen may be gone (its scene unloaded) when the call comes.
    Platform::Ref<SplashScreen> self(this);
    Core::Utilities::Utilities::DelayedCall(kHideDelay, [self] {
        if (SplashScreen* splash = self.Get()) splash->Hide();
    });
}

}  // namespace Corvane::UI
