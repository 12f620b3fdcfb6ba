#include "track/Gate.h"

#include <string>

#include "platform/Log.h"

namespace Corvane::RunnerGenerator {

bool Gate::HasInteracted(const Platform::GameObject& object) const {
    for (const Platform::Ref<Platform::GameObject>& seen : m_InteractedObjects)
        if (seen.Get() == &object) return true;
    return false;
}

bool Gate::IsValidInteraction(Platform::Collider& other) {
    return Interactable::IsValidInteraction(other) && !HasInteracted(*other.GetGameObject());
}

void Gate::OnInteraction(Platform::Collider& other) {
    Interactable::OnInteraction(other);
    Platform::Log::Info(std::to_string(m_RelatedGates.size()));
    // The partners close whatever their own settings say, each with its own delay and container; their
    // interaction effects belong to an interaction with them, so they do not play.
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) gate->DestroyObj();
    const Platform::Ref<Platform::GameObject> object(other.GetGameObject());
    m_InteractedObjects.push_back(object);
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) gate->m_InteractedObjects.push_back(object);
    if (Platform::FeedbackPlayer* group = TotalGroupFeedbacks.Get()) group->PlayFeedbacks();
}

}  // namespace Corvane::RunnerGenerator
