/*
 * Fills three registries by name: the component registry gets the player, the effect registry gets
 * seven effects under their own kTypeName, and the hook registry gets three player methods that
 * can then be called by name.
 */
#include "platform/feedback/FeedbackTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/ParticlesEffect.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/feedback/RotationEffect.h"
#include "platform/feedback/ScaleEffect.h"
#include "platform/feedback/SetActiveEffect.h"
#include "platform/feedback/TintEffect.h"

namespace Platform {

void RegisterFeedbackTypes() {
    TypeRegistry::Global().AddComponent<FeedbackPlayer>("FeedbackPlayer");
    // The name comes from the effect class itself, so the registered key and the class constant
    // cannot drift apart.
    FeedbackEffectTypes::Add<PositionEffect>(PositionEffect::kTypeName);
    FeedbackEffectTypes::Add<RotationEffect>(RotationEffect::kTypeName);
    FeedbackEffectTypes::Add<ScaleEffect>(ScaleEffect::kTypeName);
    FeedbackEffectTypes::Add<EventsEffect>(EventsEffect::kTypeName);
    FeedbackEffectTypes::Add<SetActiveEffect>(SetActiveEffect::kTypeName);
    FeedbackEffectTypes::Add<TintEffect>(TintEffect::kTypeName);
    FeedbackEffectTypes::Add<ParticlesEffect>(ParticlesEffect::kTypeName);
    // The cast fixes the no-argument signature, so the address resolves to that member even when
    // the name is overloaded; StopFeedbacks below does the same.
    HookMethods::Add<FeedbackPlayer>("FeedbackPlayer", "PlayFeedbacks",
                                     static_cast<void (FeedbackPlayer::*)()>(&FeedbackPlayer::PlayFeedbacks));
    HookMethods::Add<FeedbackPlayer>("FeedbackPlayer", "StopFeedbacks",
                                     static_cast<void (FeedbackPlayer::*)()>(&FeedbackPlayer::StopFeedbacks));
    HookMethods::Add<FeedbackPlayer>("FeedbackPlayer", "ResetFeedbacks", &FeedbackPlayer::ResetFeedbacks);
}

}  // namespace Platform
