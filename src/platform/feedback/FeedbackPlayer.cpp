/*
 * Passes play, stop and reset calls on to the effects in the list, after making sure that they
 * know their player and owner. PlayFeedbacks initialises on demand if OnStart has not done so,
 * while stop and reset do nothing before initialisation. Delays and repeats run as tasks started
 * by the effects, so PlayFeedbacks returns without waiting for them.
 */
#include "platform/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Platform {

void FeedbackPlayer::Initialize() {
    Initialize(*GetGameObject());
}

void FeedbackPlayer::Initialize(GameObject& owner) {
    // All effects are linked before the first is initialised, so a CustomInitialize that looks at
    // another effect in the list finds its player set.
    Link();
    m_Owner = Ref<GameObject>(&owner);
    m_Initialized = true;
    for (const auto& effect : Feedbacks)
        effect->Initialize(*this, owner);
}

void FeedbackPlayer::Link() {
    for (const auto& effect : Feedbacks)
        effect->m_Player = this;
}

void FeedbackPlayer::EnsureInitialized() {
    // An owner reference that has become empty also leads here, and this object takes over as
    // owner; PlayFeedbacks dereferences m_Owner afterwards.
    if (!m_Initialized || !m_Owner) Initialize();
}

void FeedbackPlayer::PlayFeedbacks() {
    PlayFeedbacks(GetTransform()->Position(), 1.0f);
}

void FeedbackPlayer::PlayFeedbacks(const glm::vec3& position, float intensity) {
    EnsureInitialized();
    // Played backwards, the list runs from its last effect to its first.
    const size_t count = Feedbacks.size();
    // A hook may change the list during the pass, so count is fixed at the start while the bounds
    // checks read the current size. With three effects played backwards, i = 0, 1, 2 gives index
    // 2, 1, 0.
    for (size_t i = 0; i < count && i < Feedbacks.size(); ++i) {
        const size_t index = NormalPlayDirection() ? i : count - 1 - i;
        if (index >= Feedbacks.size()) continue;
        FeedbackEffect& effect = *Feedbacks[index];
        // Effects added to the list after initialisation join here.
        if (!effect.Initialized() || effect.Player() != this) effect.Initialize(*this, *m_Owner);
        effect.Play(position, intensity);
    }
}

void FeedbackPlayer::StopFeedbacks() {
    StopFeedbacks(GetTransform()->Position(), 1.0f);
}

void FeedbackPlayer::StopFeedbacks(const glm::vec3& position, float intensity) {
    if (!m_Initialized) return;
    for (const auto& effect : Feedbacks)
        effect->Stop(position, intensity);
}

void FeedbackPlayer::ResetFeedbacks() {
    if (!m_Initialized) return;
    for (const auto& effect : Feedbacks)
        effect->Reset();
}

bool FeedbackPlayer::IsPlaying() const {
    // Work that an effect started itself through StartTask after an immediate play is not counted.
    return std::any_of(Feedbacks.begin(), Feedbacks.end(), [](const auto& e) { return e->InSequence(); });
}

float FeedbackPlayer::TotalDuration() const {
    float longest = 0.0f;
    // Effects start together, so delay plus duration of 0.5 + 1 and 0 + 2 gives 2, not 3.5.
    for (const auto& effect : Feedbacks)
        if (effect->Active) longest = std::max(longest, effect->InitialDelay + effect->Duration());
    return longest;
}

FeedbackEffect* FeedbackPlayer::FindEffect(std::string_view label) const {
    for (const auto& effect : Feedbacks)
        if (effect->Label == label) return effect.get();
    return nullptr;
}

void FeedbackPlayer::OnEnable() {
    if (AutoPlayOnEnable) PlayFeedbacks();
}

void FeedbackPlayer::OnStart() {
    // A play before the first start has already initialised the effects, and the check avoids
    // doing it twice.
    if (AutoInitialize && !m_Initialized) Initialize();
}

void FeedbackPlayer::OnDisable() {
    for (const auto& effect : Feedbacks)
        effect->PlayerDisabled();
}

}  // namespace Platform
