#pragma once
// The loading splash between levels: shown when a level clear starts, hidden one second after the
// next level is set up, with a slider that follows the level scene's load. Unless it is set to show
// on every load, only the first clear of the run shows it.

#include <cstdint>

#include "platform/ui/Button.h"
#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class SplashScreen final : public LevelLoopScreen<SplashScreen> {
public:
    static constexpr const char* kShowEvent = "LevelClearStart";
    static constexpr const char* kHideEvent = "LevelSetupEnd";
    static constexpr float kHideDelay = 1.0f;  // seconds after the set-up ends

    Platform::Ref<Platform::Slider> m_LoadingSlider;
    bool m_ShowEveryLoad = false;

    SplashScreen() = default;
    void Show() override;
    void Hide() override;

    int32_t ShowCount() const { return m_ShowCount; }

    template <class V>
    void Fields(V& v) {
        LevelLoopScreen::Fields(v);
        v("m_LoadingSlider", m_LoadingSlider);
        v("m_ShowEveryLoad", m_ShowEveryLoad);
    }

protected:
    void OnUpdate() override;
    // Hides a second later, through a delayed call that does not depend on this screen staying enabled.
    void OnHideEvent() override;

private:
    int32_t m_ShowCount = 0;
};

}  // namespace Corvane::UI
