/*
 * Turns haptic calls into requests, records them and passes a duration to the active host. The
 * play and stop methods fill a HapticRequest and go through Send, which calls Keep and then the
 * host; UpdateContinuous stops at Keep. The record and the observer are shared by all callers, and
 * nothing here locks them.
 */
#include "platform/haptics/HapticsService.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/HostEvents.h"

namespace Platform {

namespace {
constexpr size_t kRecordLimit = 1024;  // a long run keeps the latest requests only
}

std::vector<HapticRequest>& HapticsService::Record() {
    // Allocated once and never deleted, so the record stays usable while other static objects are
    // being destroyed.
    static auto* record = new std::vector<HapticRequest>();
    return *record;
}

std::function<void(const HapticRequest&)>& HapticsService::Observer() {
    static auto* observer = new std::function<void(const HapticRequest&)>();
    return *observer;
}

void HapticsService::Keep(const HapticRequest& request) {
    auto& record = Record();
    // At 1024 entries the oldest 512 go in one step, leaving 513 after the push. Dropping half at
    // a time avoids shifting the whole vector on every request.
    if (record.size() >= kRecordLimit) record.erase(record.begin(), record.begin() + kRecordLimit / 2);
    record.push_back(request);
    if (Observer()) Observer()(request);
}

void HapticsService::Send(HapticRequest request) {
    // Recorded before the host is looked up, so a run without a host still shows the request.
    Keep(request);
    if (PlatformBackend* host = HostEvents::Active()) host->Vibrate(request.milliseconds);
}

int32_t HapticsService::PresetMilliseconds(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return 10;
        case HapticPreset::Success:
            return 30;
        case HapticPreset::Warning:
            return 40;
        case HapticPreset::Failure:
            return 60;
        case HapticPreset::LightImpact:
            return 15;
        case HapticPreset::MediumImpact:
            return 25;
        case HapticPreset::HeavyImpact:
            return 40;
        case HapticPreset::RigidImpact:
            return 20;
        case HapticPreset::SoftImpact:
            return 15;
        default:
            return 0;
    }
}

void HapticsService::PlayPreset(HapticPreset preset) {
    // None and unknown values map to 0 and leave no trace in the record.
    if (PresetMilliseconds(preset) <= 0) return;
    HapticRequest r;
    r.kind = HapticRequest::Kind::Preset;
    r.preset = preset;
    r.milliseconds = PresetMilliseconds(preset);
    Send(r);
}

void HapticsService::PlayTransient(float intensity, float sharpness) {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Transient;
    r.intensity = std::clamp(intensity, 0.0f, 1.0f);
    r.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    // Intensity becomes length, from 8 ms at 0 to 40 ms at 1; 0.5 gives 24 ms. Sharpness is
    // recorded but does not affect the duration.
    r.milliseconds = static_cast<int32_t>(std::lround(8.0f + 32.0f * r.intensity));
    Send(r);
}

void HapticsService::PlayContinuous(float intensity, float sharpness, float seconds) {
    HapticRequest r;
    r.kind = HapticRequest::Kind::ContinuousStart;
    r.intensity = std::clamp(intensity, 0.0f, 1.0f);
    r.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    r.seconds = std::max(seconds, 0.0f);
    r.milliseconds = static_cast<int32_t>(std::lround(r.seconds * 1000.0f));
    Send(r);
}

void HapticsService::UpdateContinuous(float intensity, float sharpness) {
    // Hosts that only switch vibration on and off keep the running one; the change is recorded.
    HapticRequest r;
    r.kind = HapticRequest::Kind::ContinuousUpdate;
    r.intensity = std::clamp(intensity, 0.0f, 1.0f);
    r.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    // Marks a request for which the host was not called, as distinct from 0, which means stop.
    r.milliseconds = -1;
    Keep(r);
}

void HapticsService::StopContinuous() {
    HapticRequest r;
    r.kind = HapticRequest::Kind::ContinuousStop;
    r.milliseconds = 0;
    Send(r);
}

void HapticsService::PlayPattern(const std::vector<int64_t>& timings) {
    int64_t on = 0;
    // Odd positions hold the vibration lengths: {0, 100, 50, 200} adds up to 300 ms. The pauses
    // are left out, negative lengths count as 0, and the host gets one unbroken vibration.
    for (size_t i = 1; i < timings.size(); i += 2)
        on += std::max<int64_t>(timings[i], 0);
    if (on <= 0) return;
    HapticRequest r;
    r.kind = HapticRequest::Kind::Pattern;
    // The cap is applied in 64 bits, before the cast, so a long total cannot overflow the 32-bit
    // field.
    r.milliseconds = static_cast<int32_t>(std::min<int64_t>(on, 10000));
    Send(r);
}

}  // namespace Platform
