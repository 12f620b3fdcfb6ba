#pragma once
// FeedbackPlayer: plays a list of effects together (each with its own delay and repeats), forwards or
// backwards, stops and resets them. Effects are found by label for run-time configuration:
//   if (auto* move = player->FindEffect<PositionEffect>("Position")) move->DestinationPosition = p;

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"
#include "platform/feedback/FeedbackEffectList.h"

namespace Platform {

enum class FeedbackDirection : int32_t { Forwards = 0, Backwards = 1 };

class FeedbackPlayer : public ObjectBehaviour {
public:
    FeedbackEffectList Feedbacks;
    FeedbackDirection Direction = FeedbackDirection::Forwards;
    // Scales every effect's duration (not delays between plays of the list).
    float DurationMultiplier = 1.0f;
    // Plays the list each time the player is enabled.
    bool AutoPlayOnEnable = false;
    // Initialises the effects when first started, with this object as their owner.
    bool AutoInitialize = true;

    FeedbackPlayer() = default;
    // Hands every effect its owner (this object unless given); playing an uninitialised player does
    // this first.
    void Initialize();
    void Initialize(GameObject& owner);
    bool IsInitialized() const { return m_Initialized; }

    // Plays at this object's position with intensity 1, or at a given position and intensity.
    void PlayFeedbacks();
    void PlayFeedbacks(const glm::vec3& position, float intensity = 1.0f);
    void StopFeedbacks();
    void StopFeedbacks(const glm::vec3& position, float intensity = 1.0f);
    void ResetFeedbacks();

    bool NormalPlayDirection() const { return Direction == FeedbackDirection::Forwards; }
    void Revert() {
        Direction = NormalPlayDirection() ? FeedbackDirection::Backwards : FeedbackDirection::Forwards;
    }
    // Some effect has a delayed or repeating play pending.
    bool IsPlaying() const;
    // The longest single play among the active effects, delays included (repeats not).
    float TotalDuration() const;

    // The first effect with this label, or null.
    FeedbackEffect* FindEffect(std::string_view label) const;
    // The first effect with this label if it is a T (null when it is of another type).
    template <class T>
    T* FindEffect(std::string_view label) const {
        return dynamic_cast<T*>(FindEffect(label));
    }
    // The first effect of type T, whatever its label.
    template <class T>
    T* FindEffectOfType() const {
        for (const auto& effect : Feedbacks)
            if (auto* t = dynamic_cast<T*>(effect.get())) return t;
        return nullptr;
    }
    FeedbackEffect* GetEffect(size_t index) const {
        return index < Feedbacks.size() ? Feedbacks[index] : nullptr;
    }
    template <class T>
    T& AddEffect(std::string label = {}) {
        auto effect = std::make_unique<T>();
        T& added = *effect;
        added.Label = std::move(label);
        added.m_Player = this;
        Feedbacks.Add(std::move(effect));
        if (m_Initialized)
            if (GameObject* owner = m_Owner.Get()) added.Initialize(*this, *owner);
        return added;
    }

    template <class V>
    void Fields(V& v) {
        v("Feedbacks", Feedbacks);
        v("Direction", Direction);
        v("DurationMultiplier", DurationMultiplier);
        v("AutoPlayOnEnable", AutoPlayOnEnable);
        v("AutoInitialize", AutoInitialize);
    }

protected:
    void OnCreate() override { Link(); }
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void EnsureInitialized();
    // Tells every effect which player it belongs to (content and copies fill the list directly).
    void Link();

    bool m_Initialized = false;
    Ref<GameObject> m_Owner;
};

}  // namespace Platform
