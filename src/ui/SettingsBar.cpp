/*
 * Toggles the settings panel and the haptic and sound flags, and reports the taps as button
 * events. The switches write only to the shared player data; the physics step reads the flags back
 * and sets the icons, so a flag changed elsewhere shows up too.
 */
#include "ui/SettingsBar.h"

#include <string>

#include "data/local/PlayerData.h"
#include "platform/Log.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

namespace {
using Data::Local::PlayerData;

void Play(const Platform::Ref<Platform::FeedbackPlayer>& player, const char* which) {
    if (Platform::FeedbackPlayer* p = player.Get())
        p->PlayFeedbacks();
    else
        Platform::Log::Warning(std::string("SettingsBar: no ") + which + " effect list set");
}
}  // namespace

void SettingsBar::OnPhysicsStep() {
    const PlayerData* player = PlayerData::Instance();
    if (!player) return;
    const auto& settings = player->m_Data.m_Settings;
    // The icon marks the disabled state, so it is active while the flag is off.
    if (Platform::GameObject* icon = m_HapticDisableIcon.Get()) icon->SetActive(!settings.m_IsHapticOn);
    if (Platform::GameObject* icon = m_SoundDisableIcon.Get()) icon->SetActive(!settings.m_IsSoundOn);
}

void SettingsBar::OnClickBtn() {
    if (Shown) {
        SendButtonEvent("btn_settingsoff_tapped");
        Play(m_HideFeedback, "hide");
    } else {
        SendButtonEvent("btn_settingson_tapped");
        Play(m_ShowFeedback, "show");
    }
    // Flips even if the effect list was missing, so the next click takes the other branch.
    Shown = !Shown;
}

void SettingsBar::OnClickBtnHaptic() {
    PlayerData* player = PlayerData::Instance();
    if (!player) return;
    bool& on = player->m_Data.m_Settings.m_IsHapticOn;
    on = !on;
    // Read after the flip, so the event names the new state.
    SendButtonEvent(on ? "btn_hapticon_tapped" : "btn_hapticoff_tapped");
}

void SettingsBar::OnClickBtnSound() {
    PlayerData* player = PlayerData::Instance();
    if (!player) return;
    bool& on = player->m_Data.m_Settings.m_IsSoundOn;
    on = !on;
    SendButtonEvent(on ? "btn_soundon_tapped" : "btn_soundoff_tapped");
}

}  // namespace Corvane::UI
