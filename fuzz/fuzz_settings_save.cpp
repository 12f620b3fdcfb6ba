// The settings member of the save (sound, haptics, the hat), read as at start-up and used as the game
// uses it: nothing may crash, the switches read as saved, a broken member touches no other part of the
// record, and what is written reads back the same.
#include <cstdlib>

#include "SaveMemberWorld.h"
#include "feedbacks/FeedbackSettings.h"
#include "ui/SettingsBar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SaveMemberWorld& save = Fuzz::SaveMemberWorld::Get();
    if (!save.Load("m_Settings", data, size)) return 0;
    Corvane::Data::Local::GameData& record = save.player->m_Data;

    Corvane::Data::Local::GameData others = record;
    others.m_Settings = {};
    if (!(others == Corvane::Data::Local::GameData())) std::abort();

    const Corvane::Data::Local::SettingsData loaded = record.m_Settings;
    if (Corvane::Feedbacks::IsSoundOn() != loaded.m_IsSoundOn) std::abort();
    if (Corvane::Feedbacks::IsHapticOn() != loaded.m_IsHapticOn) std::abort();

    // The settings bar's switches, each pressed once: the next save carries the change.
    static Corvane::UI::SettingsBar* bar =
        save.world->CreateObject("SettingsBar")->AddComponent<Corvane::UI::SettingsBar>();
    bar->OnClickBtnSound();
    bar->OnClickBtnHaptic();
    const Corvane::Data::Local::GameData saved = save.Reloaded();
    if (saved.m_Settings.m_IsSoundOn == loaded.m_IsSoundOn) std::abort();
    if (saved.m_Settings.m_IsHapticOn == loaded.m_IsHapticOn) std::abort();
    if (!(saved == record)) std::abort();
    return 0;
}
