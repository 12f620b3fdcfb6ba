#pragma once
// Vibrates the device through the HapticsService: a preset, a transient tap, a continuous vibration
// whose intensity and sharpness follow curves, an authored pattern, or a stop of the running
// continuous vibration (whichever haptic effect started it: the flag is class-wide). Does nothing
// while the player has switched haptics off. Effect menu: "Corvane/Haptics".
//
// The hosts know one motor and "vibrate for n ms": the iOS and Android variants of a request reach it
// as one vibration (the Android values where a request has both), and the AHAP text is carried but
// not played.

#include <cstdint>
#include <string>

#include "feedbacks/HapticWaveForm.h"
#include "platform/Curve.h"
#include "platform/feedback/FeedbackEffect.h"
#include "platform/haptics/HapticsService.h"

namespace Corvane::Feedbacks {

class CorvaneFeedbackHaptics final : public Platform::FeedbackEffectOf<CorvaneFeedbackHaptics> {
public:
    static constexpr const char* kTypeName = "CorvaneFeedbackHaptics";
    enum class HapticMethods : int32_t {
        NativePreset = 0,
        Transient = 1,
        Continuous = 2,
        AdvancedPattern = 3,
        Stop = 4,
        AdvancedTransient = 5,
        AdvancedContinuous = 6
    };
    enum class Timescales : int32_t { ScaledTime = 0, UnscaledTime = 1 };

    HapticMethods HapticMethod = HapticMethods::NativePreset;
    Platform::HapticPreset HapticType = Platform::HapticPreset::None;
    float TransientIntensity = 1.0f;
    float TransientSharpness = 1.0f;
    bool ATVibrateIOS = true;
    float ATIOSIntensity = 1.0f;
    float ATIOSSharpness = 1.0f;
    bool ATVibrateAndroid = true;
    bool ATVibrateAndroidIfNoSupport = false;
    float ATAndroidIntensity = 1.0f;
    float ATAndroidSharpness = 1.0f;
    bool ATRumble = true;
    float ATRumbleIntensity = 1.0f;
    float ATRumbleSharpness = 1.0f;
    int32_t ATRumbleControllerID = -1;
    float InitialContinuousIntensity = 1.0f;
    float InitialContinuousSharpness = 1.0f;
    Platform::AnimationCurve ContinuousIntensityCurve = Platform::AnimationCurve::Linear(0, 1, 1, 1);
    Platform::AnimationCurve ContinuousSharpnessCurve = Platform::AnimationCurve::Linear(0, 1, 1, 1);
    float ContinuousDuration = 1.0f;
    bool APVibrateIOS = true;
    std::string AHAPFileForIOS;
    bool APVibrateAndroid = true;
    bool APVibrateAndroidIfNoSupport = false;
    Platform::Ref<HapticWaveForm> AndroidWaveFormFile;
    bool APRumble = true;
    Platform::Ref<HapticWaveForm> RumbleWaveFormFile;
    int32_t AndroidRepeat = -1;
    int32_t RumbleRepeat = -1;
    Platform::HapticPreset OldIOSFallback = Platform::HapticPreset::Selection;
    Timescales Timescale = Timescales::UnscaledTime;
    bool AllowRumble = true;
    int32_t ControllerID = -1;

    // Shared by every haptic effect.
    static inline bool ContinuousPlaying = false;
    static inline float ContinuousStartedAt = 0.0f;

    float Duration() const override {
        return HapticMethod == HapticMethods::Continuous ? ApplyDurationMultiplier(ContinuousDuration) : 0.0f;
    }

    virtual Platform::TimedTask ContinuousHapticsTask();
    virtual float ComputeElapsedTime() const;
    // Editor preview: the preset's stand-in clip of the haptic settings, on a temporary object.
    void PlayHapticSound();
    static float Remap(float x, float a, float b, float c, float d) {
        return (x - a) / (b - a) * (d - c) + c;
    }

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("HapticMethod", HapticMethod);
        v("HapticType", HapticType);
        v("TransientIntensity", TransientIntensity);
        v("TransientSharpness", TransientSharpness);
        v("ATVibrateIOS", ATVibrateIOS);
        v("ATIOSIntensity", ATIOSIntensity);
        v("ATIOSSharpness", ATIOSSharpness);
        v("ATVibrateAndroid", ATVibrateAndroid);
        v("ATVibrateAndroidIfNoSupport", ATVibrateAndroidIfNoSupport);
        v("ATAndroidIntensity", ATAndroidIntensity);
        v("ATAndroidSharpness", ATAndroidSharpness);
        v("ATRumble", ATRumble);
        v("ATRumbleIntensity", ATRumbleIntensity);
        v("ATRumbleSharpness", ATRumbleSharpness);
        v("ATRumbleControllerID", ATRumbleControllerID);
        v("InitialContinuousIntensity", InitialContinuousIntensity);
        v("InitialContinuousSharpness", InitialContinuousSharpness);
        v("ContinuousIntensityCurve", ContinuousIntensityCurve);
        v("ContinuousSharpnessCurve", ContinuousSharpnessCurve);
        v("ContinuousDuration", ContinuousDuration);
        v("APVibrateIOS", APVibrateIOS);
        v("AHAPFileForIOS", AHAPFileForIOS);
        v("APVibrateAndroid", APVibrateAndroid);
        v("APVibrateAndroidIfNoSupport", APVibrateAndroidIfNoSupport);
        v("AndroidWaveFormFile", AndroidWaveFormFile);
        v("APRumble", APRumble);
        v("RumbleWaveFormFile", RumbleWaveFormFile);
        v("AndroidRepeat", AndroidRepeat);
        v("RumbleRepeat", RumbleRepeat);
        v("OldIOSFallback", OldIOSFallback);
        v("Timescale", Timescale);
        v("AllowRumble", AllowRumble);
        v("ControllerID", ControllerID);
    }

protected:
    void CustomPlay(const glm::vec3& position, float intensity) override;

private:
    float Now() const;
};

}  // namespace Corvane::Feedbacks
