/*
 * Pays coins for a touched piece and can send the piece flying into the gang. OnInteraction runs
 * the inherited interaction, prices the piece from the "Income" upgrade, credits the player data
 * and announces the amount on one signal shared by all pieces. FlyController is a separate entry
 * that OnInteraction does not call: it hangs the piece under the gang and sets both ends of the
 * flight before playing it.
 */
#include "track/Collectible.h"

#include "data/local/PlayerData.h"
#include "economy/IncrementalManager.h"
#include "gang/GangSettings.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/feedback/PositionEffect.h"
#include "track/TrackMath.h"

namespace Corvane::RunnerGenerator {

namespace {

// The current value of the "Income" upgrade. The remote list is meant to hold it; without it a piece
// pays its base income (a multiplier of 1) and says why.
float IncomeMultiplier() {
    for (const IncrementalIdle::IncrementalProperty& property :
         IncrementalIdle::IncrementalManager::m_IncrementalProperties()) {
        // The first property with the income id decides: if its current step is missing, the
        // search ends with the fallback and looks at no later entry.
        if (property.m_Id != Collectible::kIncomeId) continue;
        if (const IncrementalIdle::IncrementalValue* value = property.GetValue(property.m_CurrentValueIndex))
            return value->m_Value;
        Platform::Log::Error("Collectible: the \"Income\" upgrade has no step " +
                             std::to_string(property.m_CurrentValueIndex) + "; paying the base income");
        return 1.0f;
    }
    Platform::Log::Error("Collectible: no \"Income\" upgrade in the remote list; paying the base income");
    return 1.0f;
}

}  // namespace

int32_t Collectible::CurrentIncome() const {
    // Single precision, as every gameplay product: 1.3 x 5 pays 7.
    const float scaled = IncomeMultiplier() * static_cast<float>(BaseIncome);
    // A fraction pays a whole coin more, so precision matters: 1.1 x 10 is exactly 11 in float,
    // while in double it lands just above 11 and would round up to 12.
    return CeilToInt(scaled);
}

void Collectible::OnInteraction(Platform::Collider& other) {
    if (!CanCollect) return;
    Interactable::OnInteraction(other);
    // Worked out once, so the credit, the error text and the signal carry the same amount even if
    // a listener changes the upgrade.
    const int32_t amount = CurrentIncome();
    if (auto* player = Data::Local::PlayerData::Instance())
        player->IncreaseInGameCoin(amount, kCoinSource);
    else
        Platform::Log::Error("Collectible: no player data to credit " + std::to_string(amount) + " coins to");
    // Listeners are told even when there was no player data to credit.
    Collected().Invoke(amount);
}

Platform::Signal<int32_t>& Collectible::Collected() {
    // Built at the first call, so code that connects during static initialization finds it ready.
    static Platform::Signal<int32_t> collected;
    return collected;
}

void Collectible::FlyController() {
    if (!ShouldFly) return;
    Platform::World* world = GetGameObject()->GetWorld();
    ::GangSettings* gang = world ? world->FindFirstObjectOfType<::GangSettings>() : nullptr;
    if (!gang) {
        Platform::Log::Warning("Collectible: no gang to fly into");
        return;
    }
    Platform::Transform* transform = GetTransform();
    // The new parent comes first because both ends of the flight are local positions: the start
    // read below must already be in the gang's space, where zero is the gang's own origin.
    transform->SetParent(gang->GetTransform(), true);
    Platform::FeedbackPlayer* fly = FlyFeedbacks.Get();
    auto* move = fly ? fly->FindEffect<Platform::PositionEffect>("Position") : nullptr;
    if (!move) {
        Platform::Log::Error("Collectible '" + GetGameObject()->Name() +
                             "': FlyFeedbacks has no PositionEffect labelled \"Position\"");
        return;
    }
    move->InitialPosition = transform->LocalPosition();
    move->DestinationPosition = glm::vec3(0.0f);
    fly->PlayFeedbacks();
}

}  // namespace Corvane::RunnerGenerator
