/*
 * Wraps the timing of delays and repeats around the Custom* hooks. Play either calls CustomPlay
 * directly or starts the Sequence coroutine as a task of the player, keeping only a handle in
 * m_Sequence. Stop and a new Play cancel the task through that handle, while PlayerDisabled just
 * forgets it.
 */
#include "platform/feedback/FeedbackEffect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Platform {

FeedbackEffect::~FeedbackEffect() {
    // The coroutine uses this effect's members, so it must not resume once the effect is gone.
    if (m_Sequence.IsRunning()) m_Sequence.Stop();
}

void FeedbackEffect::Initialize(FeedbackPlayer& player, GameObject& owner) {
    m_Player = &player;
    m_Owner = Ref<GameObject>(&owner);
    m_Initialized = true;
    CustomInitialize(owner);
}

void FeedbackEffect::Play(const glm::vec3& position, float intensity) {
    if (!Active || !m_Player) return;
    StopTask(m_Sequence);
    const bool repeats = RepeatForever || NumberOfRepeats > 0;
    // A single undelayed play needs no task and runs inside this call, even on a disabled player.
    // A delayed or repeating one is dropped there, because StartTask refuses it.
    if (InitialDelay <= 0.0f && !repeats) {
        CustomPlay(position, intensity);
        return;
    }
    m_Sequence = StartTask(Sequence(position, intensity));
}

// The position is taken by value because the coroutine can outlive the reference passed to Play.
TimedTask FeedbackEffect::Sequence(glm::vec3 position, float intensity) {
    if (InitialDelay > 0.0f) co_await Wait(InitialDelay);
    for (int32_t played = 0;; ++played) {
        CustomPlay(position, intensity);
        // With NumberOfRepeats = 2, played runs 0, 1, 2 and the loop ends after the third
        // CustomPlay, with no wait behind it.
        if (!RepeatForever && played >= NumberOfRepeats) break;
        // A zero interval still waits one frame, so an endless repeat cannot hang the frame.
        co_await Wait(Duration() + DelayBetweenRepeats);
    }
}

namespace {
// Game or real seconds in one awaiter: clang 14 (the web build's compiler) crashes splitting a
// coroutine that picks between two awaits here.
struct SecondsOnClock {
    float seconds = 0.0f;
    bool unscaled = false;
    // Suspends even for zero seconds, which the endless repeat in Sequence relies on.
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const {
        SuspendTask(task, unscaled ? TaskWait::RealSeconds : TaskWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};
}  // namespace

TimedTask FeedbackEffect::Wait(float seconds) const {
    co_await SecondsOnClock{seconds, TimeScale == FeedbackTimeScale::Unscaled};
}

TimedTask FeedbackEffect::AnimateOverTime(float duration, std::function<void(float percent)> apply) {
    if (duration > 0.0f) {
        const bool forwards = NormalPlayDirection();
        float journey = forwards ? 0.0f : duration;
        // With a duration of 1 and frames of 0.4, forwards applies 0, 0.4 and 0.8, then 1.2 leaves
        // the range and the line after the loop applies 1. Backwards applies 1, 0.6 and 0.2, then
        // 0.
        while (journey >= 0.0f && journey <= duration) {
            apply(std::clamp(journey / duration, 0.0f, 1.0f));
            journey += forwards ? FeedbackDeltaTime() : -FeedbackDeltaTime();
            co_await WaitForFrame{};
        }
    }
    apply(FinalNormalizedTime());
}

void FeedbackEffect::Stop(const glm::vec3& position, float intensity) {
    // Done before the Active check, so an effect switched off in mid-sequence can still be ended;
    // only CustomStop is skipped.
    StopTask(m_Sequence);
    if (!Active) return;
    CustomStop(position, intensity);
}

void FeedbackEffect::Reset() {
    if (!Active) return;
    CustomReset();
}

void FeedbackEffect::PlayerDisabled() {
    // The player's tasks, the sequence among them, end with it.
    m_Sequence = {};
    CustomPlayerDisabled();
}

bool FeedbackEffect::NormalPlayDirection() const {
    switch (DirectionMode) {
        case FeedbackDirectionMode::AlwaysForwards:
            return true;
        case FeedbackDirectionMode::AlwaysBackwards:
            return false;
        default:
            // Without a player, FollowPlayer counts as forwards.
            return !m_Player || m_Player->NormalPlayDirection();
    }
}

float FeedbackEffect::FeedbackDeltaTime() const {
    return TimeScale == FeedbackTimeScale::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

float FeedbackEffect::ApplyDurationMultiplier(float duration) const {
    return m_Player ? duration * m_Player->DurationMultiplier : duration;
}

TaskHandle FeedbackEffect::StartTask(TimedTask task) {
    if (!m_Player || !m_Player->IsActiveAndEnabled()) return {};
    return m_Player->StartTask(std::move(task));
}

void FeedbackEffect::StopTask(TaskHandle& handle) {
    if (handle.IsRunning()) handle.Stop();
    handle = {};
}

}  // namespace Platform
