/*
 * Turns one play into one call of the haptics service, chosen by HapticMethod, except that a
 * continuous vibration becomes a task which goes on updating the service frame by frame. That task
 * and the Stop method meet through the class-wide ContinuousPlaying flag: the task sets it, and
 * whoever clears it also calls StopContinuous. The start time is class-wide too, so a second
 * continuous play restarts the clock that a running one reads. The sound preview at the end is a
 * separate path that uses HapticType whatever the method is.
 */
#include "feedbacks/CorvaneFeedbackHaptics.h"

#include "core/HapticSettings.h"
#include "feedbacks/FeedbackSettings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace Corvane::Feedbacks {

using Platform::HapticsService;

void CorvaneFeedbackHaptics::CustomPlay(const glm::vec3&, float) {
    if (!IsHapticOn() || !Active) return;
    switch (HapticMethod) {
        case HapticMethods::NativePreset:
            HapticsService::PlayPreset(HapticType);
            break;
        case HapticMethods::Transient:
            HapticsService::PlayTransient(TransientIntensity, TransientSharpness);
            break;
        case HapticMethods::Continuous:
            StartTask(ContinuousHapticsTask());
            break;
        // The rumble form is tried when the Android one is switched off or its reference is empty.
        // With neither, nothing plays.
        case HapticMethods::AdvancedPattern: {
            // One motor: the Android wave form where there is one, else the controller's.
            const HapticWaveForm* form = APVibrateAndroid ? AndroidWaveFormFile.Get() : nullptr;
            if (!form && APRumble) form = RumbleWaveFormFile.Get();
            if (form) HapticsService::PlayPattern(form->m_Timings);
            break;
        }
        case HapticMethods::Stop:
            // The test keeps Stop from reaching the service when no continuous vibration is marked
            // as running. Clearing the flag is what ends the task, which sees it when it next
            // resumes.
            if (ContinuousPlaying) {
                HapticsService::StopContinuous();
                ContinuousPlaying = false;
            }
            break;
        case HapticMethods::AdvancedTransient:
            // The first enabled variant wins, so at most one tap is sent. With all three enabled,
            // as by default, the Android values are used.
            if (ATVibrateAndroid)
                HapticsService::PlayTransient(ATAndroidIntensity, ATAndroidSharpness);
            else if (ATVibrateIOS)
                HapticsService::PlayTransient(ATIOSIntensity, ATIOSSharpness);
            else if (ATRumble)
                HapticsService::PlayTransient(ATRumbleIntensity, ATRumbleSharpness);
            break;
        case HapticMethods::AdvancedContinuous:
            break;
    }
}

// The start time and the later readings must come from the same clock, so both go through here.
float CorvaneFeedbackHaptics::Now() const {
    return Timescale == Timescales::UnscaledTime ? Platform::Time::UnscaledTime()
                                                 : Platform::Time::TimeSinceStart();
}

float CorvaneFeedbackHaptics::ComputeElapsedTime() const {
    return Now() - ContinuousStartedAt;
}

// Starts the vibration, then feeds it curve values once a frame until the time is up or the flag
// is cleared.
Platform::TimedTask CorvaneFeedbackHaptics::ContinuousHapticsTask() {
    ContinuousStartedAt = Now();
    ContinuousPlaying = true;
    float elapsed = ComputeElapsedTime();
    HapticsService::PlayContinuous(InitialContinuousIntensity, InitialContinuousSharpness,
                                   ContinuousDuration);
    for (;;) {
        if (!ContinuousPlaying) co_return;  // a Stop effect ended it
        // This tests the reading taken before the last wait, so the vibration ends on the pass
        // after the one that measured the full duration. A duration of 0 ends on the first pass,
        // before any curve update.
        if (elapsed >= ContinuousDuration) {
            ContinuousPlaying = false;
            HapticsService::StopContinuous();
            co_return;
        }
        elapsed = ComputeElapsedTime();
        // The curves run over 0 to 1 of the duration: 0.5 s into a 2 s vibration they are read at
        // 0.25. The last update can read slightly past 1.
        const float t = ContinuousDuration > 0.0f ? elapsed / ContinuousDuration : 1.0f;
        HapticsService::UpdateContinuous(ContinuousIntensityCurve.Evaluate(t),
                                         ContinuousSharpnessCurve.Evaluate(t));
        co_await Platform::WaitForFrame{};
    }
}

void CorvaneFeedbackHaptics::PlayHapticSound() {
    using Core::Settings::HapticSettings;
    const HapticSettings* settings = HapticSettings::Instance();
    if (!settings || !settings->m_EditorSoundActive) return;
    Platform::AudioClip* clip = nullptr;
    switch (HapticType) {
        case Platform::HapticPreset::Selection:
            clip = settings->m_SelectionSound.Get();
            break;
        case Platform::HapticPreset::Success:
            clip = settings->m_SuccessSound.Get();
            break;
        case Platform::HapticPreset::Warning:
            clip = settings->m_WarningSound.Get();
            break;
        case Platform::HapticPreset::Failure:
            clip = settings->m_FailSound.Get();
            break;
        case Platform::HapticPreset::LightImpact:
            clip = settings->m_LightSound.Get();
            break;
        case Platform::HapticPreset::MediumImpact:
            clip = settings->m_MediumSound.Get();
            break;
        case Platform::HapticPreset::HeavyImpact:
            clip = settings->m_HeavySound.Get();
            break;
        case Platform::HapticPreset::RigidImpact:
            clip = settings->m_RigidSound.Get();
            break;
        case Platform::HapticPreset::SoftImpact:
            clip = settings->m_SoftSound.Get();
            break;
        // Presets without a clip of their own, such as None, leave clip null and end at the check
        // below.
        default:
            break;
    }
    Platform::World* world = Platform::World::Current();
    if (!clip || !world) return;
    Platform::GameObject* temp = world->CreateObject("HapticPreview");
    auto* source = temp->AddComponent<Platform::AudioSource>();
    source->clip = Platform::Ref<Platform::AudioClip>(clip);
    source->Play();
    // The delayed destroy gives the source time to sound and still removes the temporary object
    // without further bookkeeping.
    world->Destroy(temp, 1.0f);
}

}  // namespace Corvane::Feedbacks
