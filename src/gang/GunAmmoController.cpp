#include "gang/GunAmmoController.h"

#include "data/local/PlayerData.h"

void GunAmmoController::ApplyHat() {
    Platform::GameObject* hat = Hat.Get();
    if (!hat) return;
    const auto* player = Corvane::Data::Local::PlayerData::Instance();
    const bool hatOn = player && player->m_Data.m_Settings.IsHatOn;
    if (hat->ActiveSelf() != hatOn) hat->SetActive(hatOn);
}
