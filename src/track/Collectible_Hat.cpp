/*
 * Ties the hat pickup to the saved IsHatOn flag: starting reads it to remove a hat already taken,
 * and a released contact sets it.
 */
#include "track/Collectible_Hat.h"

#include "data/local/PlayerData.h"
#include "platform/World.h"

namespace Corvane::RunnerGenerator {

namespace {

Data::Local::SettingsData* SavedSettings() {
    auto* player = Data::Local::PlayerData::Instance();
    return player ? &player->m_Data.m_Settings : nullptr;
}

}  // namespace

void Collectible_Hat::OnStart() {
    const Data::Local::SettingsData* settings = SavedSettings();
    if (settings && settings->IsHatOn) Platform::Destroy(GetGameObject());
}

void Collectible_Hat::OnInteraction(Platform::Collider& other) {
    // Leaving before the base call keeps an early contact from playing effects or closing the hat.
    if (!CanCollect) return;
    Interactable::OnInteraction(other);
    if (Data::Local::SettingsData* settings = SavedSettings()) settings->IsHatOn = true;
}

}  // namespace Corvane::RunnerGenerator
