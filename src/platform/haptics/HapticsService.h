#pragma once
// Device vibration. Phones vibrate through the host (navigator.vibrate in the browser); desktops have
// nothing to vibrate; every request is also recorded, so headless runs and tests can see what was asked.
// Intensity and sharpness are 0..1; hosts that only know "vibrate for n ms" turn them into a duration.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class HapticPreset : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

struct HapticRequest {
    enum class Kind : int32_t {
        Preset,
        Transient,
        ContinuousStart,
        ContinuousUpdate,
        ContinuousStop,
        Pattern
    };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::None;
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float seconds = 0.0f;
    int32_t milliseconds = 0;  // what the host was asked to vibrate (0: stop)
};

class HapticsService {
public:
    static void PlayPreset(HapticPreset preset);
    static void PlayTransient(float intensity, float sharpness);
    static void PlayContinuous(float intensity, float sharpness, float seconds);
    static void UpdateContinuous(float intensity, float sharpness);
    static void StopContinuous();
    // Alternating pause / vibration lengths in milliseconds, starting with a pause (Android's form).
    static void PlayPattern(const std::vector<int64_t>& timings);

    // Sees every request as it is made (a run's --haptics-log); an empty function stops it.
    static void SetObserver(std::function<void(const HapticRequest&)> observer) {
        Observer() = std::move(observer);
    }

    static const std::vector<HapticRequest>& Recorded() { return Record(); }
    static void ClearRecorded() { Record().clear(); }

    // The vibration length a preset stands for.
    static int32_t PresetMilliseconds(HapticPreset preset);

private:
    static std::vector<HapticRequest>& Record();
    static std::function<void(const HapticRequest&)>& Observer();
    static void Keep(const HapticRequest& request);
    static void Send(HapticRequest request);
};

}  // namespace Platform
