#pragma once
// The settings button of the HUD: opens and closes a small panel with the sound and haptics switches.
// The switches change the saved settings in memory (the file follows on the game manager's save
// schedule); the crossed-out icons follow the saved flags.

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::UI {

class SettingsBar : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::FeedbackPlayer> m_ShowFeedback;  // opens the panel
    Platform::Ref<Platform::FeedbackPlayer> m_HideFeedback;  // closes it
    Platform::Ref<Platform::GameObject> m_HapticDisableIcon;
    Platform::Ref<Platform::GameObject> m_SoundDisableIcon;

    SettingsBar() = default;
    // Button bindings.
    void OnClickBtn();
    void OnClickBtnHaptic();
    void OnClickBtnSound();

    bool IsPanelShown() const { return Shown; }

    template <class V>
    void Fields(V& v) {
        v("m_ShowFeedback", m_ShowFeedback);
        v("m_HideFeedback", m_HideFeedback);
        v("m_HapticDisableIcon", m_HapticDisableIcon);
        v("m_SoundDisableIcon", m_SoundDisableIcon);
    }

protected:
    void OnPhysicsStep() override;

private:
    bool Shown = false;
};

}  // namespace Corvane::UI
