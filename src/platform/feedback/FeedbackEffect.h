#pragma once
// FeedbackEffect: one step of a FeedbackPlayer's list (a move, a sound, a call...). The base owns
// what every effect shares: its label, active flag, timing (initial delay, repeats, time scale) and
// play direction; a concrete effect answers the Custom* hooks. Effects are plain objects owned by
// their player; their timed work runs as tasks of that player, so it stops with it.
//
// Timing of one Play: wait InitialDelay, then CustomPlay; with repeats, CustomPlay again every
// Duration() + DelayBetweenRepeats seconds, NumberOfRepeats more times (or until stopped with
// RepeatForever). Time is game time, or real time with TimeScale Unscaled. A new Play restarts the
// sequence; Stop ends it.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/FieldCopy.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/TimedTask.h"

namespace Platform {

class FeedbackPlayer;
class GameObject;

enum class FeedbackTimeScale : int32_t { Scaled = 0, Unscaled = 1 };
// How an effect follows its player's direction.
enum class FeedbackDirectionMode : int32_t { FollowPlayer = 0, AlwaysForwards = 1, AlwaysBackwards = 2 };

class FeedbackEffect : public Object {
public:
    std::string Label;
    bool Active = true;
    float InitialDelay = 0.0f;
    int32_t NumberOfRepeats = 0;  // extra plays after the first
    bool RepeatForever = false;
    float DelayBetweenRepeats = 0.0f;
    FeedbackTimeScale TimeScale = FeedbackTimeScale::Scaled;
    // When set, effects that scale with the play's intensity use 1 instead.
    bool ConstantIntensity = false;
    FeedbackDirectionMode DirectionMode = FeedbackDirectionMode::FollowPlayer;

    ~FeedbackEffect() override;

    // The registered type name (content's "type").
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<FeedbackEffect> Clone() const = 0;
    virtual void ReadJson(const Json& json, ReadContext& ctx) = 0;
    virtual void WriteJson(Json& json, WriteContext& ctx) const = 0;
    virtual void RemapRefs(const RemapTable& table) = 0;

    // --- Driven by the player ----------------------------------------------------------------
    void Initialize(FeedbackPlayer& player, GameObject& owner);
    void Play(const glm::vec3& position, float intensity);
    void Stop(const glm::vec3& position, float intensity);
    void Reset();
    void PlayerDisabled();

    // --- What concrete effects read ----------------------------------------------------------
    FeedbackPlayer* Player() const { return m_Player; }
    GameObject* Owner() const { return m_Owner.Get(); }
    bool Initialized() const { return m_Initialized; }
    // True while a delayed or repeating sequence is pending.
    bool InSequence() const { return m_Sequence.IsRunning(); }
    bool NormalPlayDirection() const;
    // 1 when playing forwards, 0 when backwards: where a curve ends.
    float FinalNormalizedTime() const { return NormalPlayDirection() ? 1.0f : 0.0f; }
    // This effect's frame time on its own clock.
    float FeedbackDeltaTime() const;
    float ApplyDurationMultiplier(float duration) const;
    // Length of one play, through the player's duration multiplier; 0 for instant effects.
    virtual float Duration() const { return 0.0f; }
    virtual void SetDuration(float /*seconds*/) {}
    // Runs a task on the owning player (it stops when the player is disabled); empty when the
    // player is not running.
    TaskHandle StartTask(TimedTask task);
    void StopTask(TaskHandle& handle);
    // Calls apply(percent) once a frame while the play runs through [0, duration] in this effect's
    // direction and clock, then once more at FinalNormalizedTime(); a duration of 0 applies the end
    // at once.
    TimedTask AnimateOverTime(float duration, std::function<void(float percent)> apply);

    template <class V>
    void Fields(V& v) {
        v("Label", Label);
        v("Active", Active);
        v("InitialDelay", InitialDelay);
        v("NumberOfRepeats", NumberOfRepeats);
        v("RepeatForever", RepeatForever);
        v("DelayBetweenRepeats", DelayBetweenRepeats);
        v("TimeScale", TimeScale);
        v("ConstantIntensity", ConstantIntensity);
        v("DirectionMode", DirectionMode);
    }

protected:
    FeedbackEffect() = default;
    // Copies come from the field list (Clone), so a copy belongs to no player until initialised.
    FeedbackEffect(const FeedbackEffect&) = delete;
    FeedbackEffect& operator=(const FeedbackEffect&) = delete;

    virtual void CustomInitialize(GameObject& /*owner*/) {}
    virtual void CustomPlay(const glm::vec3& position, float intensity) = 0;
    virtual void CustomStop(const glm::vec3& /*position*/, float /*intensity*/) {}
    virtual void CustomReset() {}
    virtual void CustomPlayerDisabled() {}

private:
    friend class FeedbackPlayer;
    TimedTask Sequence(glm::vec3 position, float intensity);
    TimedTask Wait(float seconds) const;

    FeedbackPlayer* m_Player = nullptr;  // the owner of this effect; outlives it
    Ref<GameObject> m_Owner;
    bool m_Initialized = false;
    TaskHandle m_Sequence;
};

// Gives a concrete effect its type name, copy and JSON from its own field list:
//
//   class ShakeEffect final : public FeedbackEffectOf<ShakeEffect> {
//   public:
//       static constexpr const char* kTypeName = "ShakeEffect";  // content's "type"
//       float Amplitude = 1.0f;
//       template <class V> void Fields(V& v) { FeedbackEffect::Fields(v); v("Amplitude", Amplitude); }
//   protected:
//       void CustomPlay(const glm::vec3& position, float intensity) override;
//   };
//   FeedbackEffectTypes::Add<ShakeEffect>(ShakeEffect::kTypeName);  // once, at type registration
template <class Derived>
class FeedbackEffectOf : public FeedbackEffect {
public:
    const char* TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<FeedbackEffect> Clone() const override {
        auto copy = std::make_unique<Derived>();
        CopyFields(static_cast<const Derived&>(*this), *copy);
        return copy;
    }
    void ReadJson(const Json& json, ReadContext& ctx) override {
        ReadFields(static_cast<Derived&>(*this), json, ctx);
    }
    void WriteJson(Json& json, WriteContext& ctx) const override {
#if GR_CONTENT_WRITERS
        json = WriteFields(static_cast<const Derived&>(*this), ctx);
#else
        (void)json, (void)ctx;  // only the writers of components call it, and the web build has none
#endif
    }
    void RemapRefs(const RemapTable& table) override {
        RefRemapper remapper{table};
        static_cast<Derived&>(*this).Fields(remapper);
    }

protected:
    FeedbackEffectOf() = default;
};

}  // namespace Platform
