/*
 * Decides anew on enabling and at every update whether the hat object is active: either the
 * player's setting or the parent MemberOutfit is enough.
 */
#include "gang/GunAmmoController.h"

#include "data/local/PlayerData.h"
#include "gang/MemberOutfit.h"

void GunAmmoController::ApplyHat() {
    Platform::GameObject* hat = Hat.Get();
    if (!hat) return;
    const auto* player = Corvane::Data::Local::PlayerData::Instance();
    const auto* outfit = GetComponentInParent<MemberOutfit>();
    const bool hatOn = (player && player->m_Data.m_Settings.IsHatOn) || (outfit && outfit->HatShown());
    if (hat->ActiveSelf() != hatOn) hat->SetActive(hatOn);
}
