#pragma once
// Plays a clip (fixed, or one of a list at random) with a random volume and pitch inside bounds:
// through the sound-request event, on one cached source, on a temporary object that goes after the
// clip's length, or on a pool of sources (a play finding every source busy is dropped, which is how a
// whole gang's shots share one voice). Plays nothing while the player has switched sound off. Effect
// menu: "Corvane/Audio/Sound".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Corvane::Feedbacks {

class CorvaneFeedbackSound final : public Platform::FeedbackEffectOf<CorvaneFeedbackSound> {
public:
    static constexpr const char* kTypeName = "CorvaneFeedbackSound";
    enum class PlayMethods : int32_t { Event = 0, Cached = 1, OnDemand = 2, Pool = 3 };
    // What a clip description may ask for; outside these it is refused with a log line.
    static constexpr float kMaxPitch = 3.0f;
    static constexpr float kMinPitch = 0.1f;

    Platform::Ref<Platform::AudioClip> Sfx;
    std::vector<Platform::Ref<Platform::AudioClip>> RandomSfx;
    bool TestButton = false;
    bool TestStopButton = false;
    PlayMethods PlayMethod = PlayMethods::Event;
    int32_t PoolSize = 10;
    float MinVolume = 1.0f;
    float MaxVolume = 1.0f;
    float MinPitch = 1.0f;
    float MaxPitch = 1.0f;
    std::string SfxAudioMixerGroup;

    CorvaneFeedbackSound() = default;

    float Duration() const override { return GetDuration(); }

    virtual Platform::AudioSource* CreateAudioSource(Platform::GameObject& owner, const std::string& name);
    virtual float GetDuration() const;
    virtual void PlaySound(const Platform::AudioClip& clip, const glm::vec3& position, float intensity);
    virtual void PlayAudioSource(Platform::AudioSource& source, const Platform::AudioClip& clip, float volume,
                                 float pitch, int32_t timeSamples, const std::string& audioMixerGroup);
    virtual Platform::AudioSource* GetAudioSourceFromPool();
    virtual void TestPlaySound();
    virtual void TestStopSound();

    // What tests and tools look at.
    Platform::AudioSource* TempAudioSource() const { return m_TempAudioSource.Get(); }
    Platform::AudioSource* CachedAudioSource() const { return m_CachedAudioSource.Get(); }
    const std::vector<Platform::Ref<Platform::AudioSource>>& Pool() const { return m_Pool; }

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("Sfx", Sfx);
        v("RandomSfx", RandomSfx);
        v("TestButton", TestButton);
        v("TestStopButton", TestStopButton);
        v("PlayMethod", PlayMethod);
        v("PoolSize", PoolSize);
        v("MinVolume", MinVolume);
        v("MaxVolume", MaxVolume);
        v("MinPitch", MinPitch);
        v("MaxPitch", MaxPitch);
        v("SfxAudioMixerGroup", SfxAudioMixerGroup);
    }

protected:
    void CustomInitialize(Platform::GameObject& owner) override;
    void CustomPlay(const glm::vec3& position, float intensity) override;
    void CustomStop(const glm::vec3& position, float intensity) override;

private:
    // The description can be played: its clip has sound and its bounds are sane (logged once if not).
    bool Playable(const Platform::AudioClip& clip);
    void Refuse(const std::string& why);

    const Platform::AudioClip* m_RandomClip = nullptr;
    Platform::Ref<Platform::AudioSource> m_CachedAudioSource;
    std::vector<Platform::Ref<Platform::AudioSource>> m_Pool;
    float m_Duration = 0.0f;
    Platform::Ref<Platform::AudioSource> m_TempAudioSource;
    Platform::Ref<Platform::AudioSource> m_EditorAudioSource;
    bool m_Refused = false;
};

}  // namespace Corvane::Feedbacks
