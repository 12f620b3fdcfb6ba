/*
 * Keeps one program-wide clock in static members, read through static getters. World, as a friend,
 * writes the frame values directly, while the three public setters let other code change the
 * scale, fixed step and cap, turning away values out of range.
 */
#pragma once
// Clock values of the running frame. The world writes them; everyone else reads them.
// During a physics step DeltaTime() reads the fixed step, as gameplay code expects.

#include <cstdint>

namespace Platform {

class Time {
public:
    // With the defaults this gives 0.02 inside a physics step and the frame's own delta outside
    // it.
    static float DeltaTime() { return s_InPhysicsStep ? s_FixedDeltaTime : s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static float TimeSinceStart() { return s_Time; }
    static float UnscaledTime() { return s_UnscaledTime; }
    static float TimeScale() { return s_TimeScale; }
    static float MaximumDeltaTime() { return s_MaximumDeltaTime; }
    static int64_t FrameCount() { return s_FrameCount; }
    static int64_t PhysicsStepCount() { return s_PhysicsStepCount; }
    static bool InPhysicsStep() { return s_InPhysicsStep; }

    // A negative scale becomes 0, so -1 stops scaled time.
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.0f ? 0.0f : scale; }
    // Zero or less is ignored and the previous step stays, so the step remains above zero.
    static void SetFixedDeltaTime(float step) { s_FixedDeltaTime = step > 0.0f ? step : s_FixedDeltaTime; }
    static void SetMaximumDeltaTime(float cap) { s_MaximumDeltaTime = cap > 0.0f ? cap : s_MaximumDeltaTime; }

private:
    friend class World;
    // Repeats the initial values of the members below; change both together.
    static void Reset() {
        s_DeltaTime = s_UnscaledDeltaTime = s_Time = s_UnscaledTime = 0.0f;
        s_FixedDeltaTime = 0.02f;
        s_TimeScale = 1.0f;
        s_MaximumDeltaTime = 1.0f / 3.0f;
        s_FrameCount = s_PhysicsStepCount = 0;
        s_InPhysicsStep = false;
    }

    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_Time = 0.0f;
    static inline float s_UnscaledTime = 0.0f;
    static inline float s_TimeScale = 1.0f;
    static inline float s_MaximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t s_FrameCount = 0;
    static inline int64_t s_PhysicsStepCount = 0;
    static inline bool s_InPhysicsStep = false;
};

}  // namespace Platform
