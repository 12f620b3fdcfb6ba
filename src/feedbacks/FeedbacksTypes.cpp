/*
 * Enters the types under their names in two global registries: the asset and the components in
 * TypeRegistry, the effects in FeedbackEffectTypes. It is meant to run before content that refers
 * to these names is loaded.
 */
#include "feedbacks/FeedbacksTypes.h"

#include "feedbacks/CorvaneFeedbackHaptics.h"
#include "feedbacks/CorvaneFeedbackInstantiateObject.h"
#include "feedbacks/CorvaneFeedbackPosition.h"
#include "feedbacks/CorvaneFeedbackScale.h"
#include "feedbacks/CorvaneFeedbackSound.h"
#include "feedbacks/GameMomentFeedbacks.h"
#include "feedbacks/HapticWaveForm.h"
#include "feedbacks/SoundSwitch.h"
#include "platform/TypeRegistry.h"
#include "platform/feedback/FeedbackEffectList.h"

namespace Corvane::Feedbacks {

void RegisterFeedbacksTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddAsset<HapticWaveForm>("HapticWaveForm");
    types.AddComponent<SoundSwitch>("SoundSwitch");
    types.AddComponent<GameMomentFeedbacks>("GameMomentFeedbacks");
    // Effects register under the kTypeName of their own class, so changing that constant also
    // changes the name that effect lists have to use.
    Platform::FeedbackEffectTypes::Add<CorvaneFeedbackSound>(CorvaneFeedbackSound::kTypeName);
    Platform::FeedbackEffectTypes::Add<CorvaneFeedbackHaptics>(CorvaneFeedbackHaptics::kTypeName);
    Platform::FeedbackEffectTypes::Add<CorvaneFeedbackScale>(CorvaneFeedbackScale::kTypeName);
    Platform::FeedbackEffectTypes::Add<CorvaneFeedbackPosition>(CorvaneFeedbackPosition::kTypeName);
    Platform::FeedbackEffectTypes::Add<CorvaneFeedbackInstantiateObject>(
        CorvaneFeedbackInstantiateObject::kTypeName);
}

}  // namespace Corvane::Feedbacks
