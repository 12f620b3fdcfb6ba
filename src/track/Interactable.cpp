#include "track/Interactable.h"

#include "core/Utilities.h"

namespace Corvane::RunnerGenerator {

void Interactable::OnTriggerEnter(Platform::Collider& other) {
    if (IsValidInteraction(other)) OnInteraction(other);
}

void Interactable::OnInteraction(Platform::Collider& /*other*/) {
    PlayInteractionFeedback();
    if (m_DestroyOnInteraction) DestroyObj();
}

bool Interactable::IsValidInteraction(Platform::Collider& other) {
    const int32_t layer = other.Layer();
    // Signed on purpose: the bit of layer 31 makes the value negative, so that layer never passes.
    const auto bit = static_cast<int32_t>(1u << static_cast<uint32_t>(layer & 31));
    if ((m_InteractionLayers & bit) <= 0) return false;
    for (const std::string& tag : m_InteractionTags)
        if (other.CompareTag(tag)) return true;
    return false;
}

void Interactable::DestroyObj() {
    if (m_DestroyDelay <= 0.0f) {
        Close();
        return;
    }
    // The delayed call outlives this component; the handle tells whether it is still there.
    Platform::Ref<Interactable> self(this);
    Core::Utilities::Utilities::DelayedCall(m_DestroyDelay, [self] {
        if (Interactable* interactable = self.Get()) interactable->Close();
    });
}

void Interactable::ToggleColliders(bool value) {
    for (const Platform::Ref<Platform::Collider>& collider : m_Colliders)
        if (Platform::Collider* c = collider.Get()) c->enabled = value;
}

void Interactable::PlayInteractionFeedback() {
    if (Platform::FeedbackPlayer* feedback = m_InteractionFeedback.Get()) feedback->PlayFeedbacks();
}

void Interactable::Close() {
    ToggleColliders(false);
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(false);
}

}  // namespace Corvane::RunnerGenerator
