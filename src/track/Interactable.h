#pragma once
// The base of everything on the track that reacts when a gang member runs into it: gates, obstacles,
// collectibles, effectors. It owns the contact filter (which colliders may interact), the effects of an
// accepted interaction and the way the object closes itself: its colliders switch off and its visible
// part hides, at once or after a delay, while the object itself stays alive with the level.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Contacts.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::RunnerGenerator {

class Interactable : public Platform::ObjectBehaviour {
public:
    std::vector<Platform::Ref<Platform::Collider>> m_Colliders;  // what ToggleColliders switches
    Platform::Ref<Platform::GameObject> m_Container;             // the visible part; hidden on closing
    Platform::Ref<Platform::FeedbackPlayer> m_InteractionFeedback;
    Platform::Ref<Platform::FeedbackPlayer> m_IdleFeedback;  // for the editor; never played by code
    int32_t m_InteractionLayers = 0;                         // mask of the layers that may interact
    std::vector<std::string> m_InteractionTags;              // tags that may interact (exact match)
    bool m_DestroyOnInteraction = false;
    float m_DestroyDelay = 0.0f;  // seconds; 0 or less closes at once

    // What an accepted collider does; the base plays the interaction effect and closes if asked to.
    virtual void OnInteraction(Platform::Collider& other);
    // Layer in the mask and tag in the list, both required.
    virtual bool IsValidInteraction(Platform::Collider& other);
    // Closes the object: colliders off, container hidden; after m_DestroyDelay when it is positive.
    // The colliders stay on while the delay runs, so others can still interact meanwhile.
    virtual void DestroyObj();
    virtual void ToggleColliders(bool value);

    template <class V>
    void Fields(V& v) {
        v("m_Colliders", m_Colliders);
        v("m_Container", m_Container);
        v("m_InteractionFeedback", m_InteractionFeedback);
        v("m_IdleFeedback", m_IdleFeedback);
        v("m_InteractionLayers", m_InteractionLayers);
        v("m_InteractionTags", m_InteractionTags);
        v("m_DestroyOnInteraction", m_DestroyOnInteraction);
        v("m_DestroyDelay", m_DestroyDelay);
    }

protected:
    Interactable() = default;

    void OnTriggerEnter(Platform::Collider& other) override;

    // Plays the interaction effect when one is set.
    void PlayInteractionFeedback();

private:
    // The two closing steps, shared by the immediate and the delayed path.
    void Close();
};

}  // namespace Corvane::RunnerGenerator
