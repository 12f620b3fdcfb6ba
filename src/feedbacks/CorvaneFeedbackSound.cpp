/*
 * Turns a play into one sound: CustomPlay picks the clip, Playable checks the clip and the bounds,
 * PlaySound draws volume and pitch and follows the path PlayMethod names, and PlayAudioSource
 * fills in and starts a source. The cached source and the pool exist only after CustomInitialize
 * has run with that method set; the other two paths need no preparation. m_TempAudioSource holds
 * the source made or chosen last, and it is the one CustomStop stops.
 */
#include "feedbacks/CorvaneFeedbackSound.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Logger.h"
#include "feedbacks/FeedbackSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundRequests.h"

namespace Corvane::Feedbacks {

namespace {

// Sounds draw their volume, pitch and clip from a generator of their own, seeded with the run: the
// game's random sequence must not depend on whether the sound is switched on.
float SoundRange(float min, float max) {
    static std::minstd_rand engine;
    static uint32_t seededAt = 0;
    static bool seeded = false;
    // Restarts the sequence whenever Seedings() has changed, so runs with the same seed repeat the
    // same draws.
    if (!seeded || seededAt != Platform::Random::Seedings()) {
        seededAt = Platform::Random::Seedings();
        engine.seed(Platform::Random::CurrentSeed() + 1u);
        seeded = true;
    }
    // The engine's lowest value is 1, hence the subtraction. unit covers 0 to 1 with both ends
    // included, so max itself can come back and callers that need an index must clamp it.
    const float unit =
        static_cast<float>(engine() - engine.min()) / static_cast<float>(engine.max() - engine.min());
    return min + (max - min) * unit;
}

const Platform::ClipSamples& SamplesOf(const Platform::AudioClip& clip) {
    return *Platform::AudioEngine::Global().Samples(clip.Name());
}

}  // namespace

// A fixed clip wins over the list. For a list the longest clip counts, because the one to be
// played is not drawn until CustomPlay; with no clips the result is 0.
float CorvaneFeedbackSound::GetDuration() const {
    if (const Platform::AudioClip* clip = Sfx.Get()) return SamplesOf(*clip).Seconds();
    float longest = 0.0f;
    for (const auto& entry : RandomSfx)
        if (const Platform::AudioClip* clip = entry.Get())
            longest = std::max(longest, SamplesOf(*clip).Seconds());
    return longest;
}

void CorvaneFeedbackSound::CustomInitialize(Platform::GameObject& owner) {
    if (PlayMethod == PlayMethods::Cached)
        m_CachedAudioSource =
            Platform::Ref<Platform::AudioSource>(CreateAudioSource(owner, "CachedFeedbackAudioSource"));
    if (PlayMethod == PlayMethods::Pool) {
        // Emptied first so that a second initialisation does not add to the first pool.
        m_Pool.clear();
        for (int32_t i = 0; i < PoolSize; ++i)
            m_Pool.emplace_back(CreateAudioSource(owner, "PooledAudioSource" + std::to_string(i)));
    }
}

Platform::AudioSource* CorvaneFeedbackSound::CreateAudioSource(Platform::GameObject& owner,
                                                               const std::string& name) {
    Platform::GameObject* object = owner.GetWorld()->CreateObject(name, owner.GetTransform());
    object->GetTransform()->SetPosition(owner.GetTransform()->Position());
    auto* source = object->AddComponent<Platform::AudioSource>();
    source->playOnAwake = false;
    // In Cached mode this is the only place that sets it, which is how CustomStop reaches the
    // cached source.
    m_TempAudioSource = Platform::Ref<Platform::AudioSource>(source);
    return source;
}

// One flag serves all reasons, so after the first warning a second, different reason stays silent
// too.
void CorvaneFeedbackSound::Refuse(const std::string& why) {
    if (m_Refused) return;  // a bad description would otherwise log at every play
    m_Refused = true;
    Core::Logger::LogWarning("Sound", Label + " on " + (Owner() ? Owner()->Name() : std::string("?")) + ": " +
                                          why + "; it plays nothing");
}

bool CorvaneFeedbackSound::Playable(const Platform::AudioClip& clip) {
    if (SamplesOf(clip).samples.empty()) {
        Refuse("the clip '" + clip.Name() + "' has no sound");
        return false;
    }
    // A NaN bound fails these comparisons and is refused too. Pitch has to be positive here
    // because PlaySound uses its sign for the direction.
    const bool volumeOk = MinVolume >= 0.0f && MaxVolume <= 1.0f && MinVolume <= MaxVolume;
    const bool pitchOk = MinPitch >= kMinPitch && MaxPitch <= kMaxPitch && MinPitch <= MaxPitch;
    if (!volumeOk || !pitchOk) {
        Refuse(volumeOk ? "its pitch bounds are outside 0.1..3" : "its volume bounds are outside 0..1");
        return false;
    }
    return true;
}

void CorvaneFeedbackSound::CustomPlay(const glm::vec3& position, float intensity) {
    if (!IsSoundOn() || !Active) return;
    const Platform::AudioClip* clip = Sfx.Get();
    if (!clip) {
        if (RandomSfx.empty()) {
            Refuse("it has no clip");
            return;
        }
        // With 3 clips the draw lies in 0 to 2.9999 and truncates to 0, 1 or 2. In a very long
        // list, such as 4096 entries, float rounding swallows the 0.0001, and the min below keeps
        // the index valid.
        const auto index =
            static_cast<size_t>(SoundRange(0.0f, static_cast<float>(RandomSfx.size()) - 0.0001f));
        m_RandomClip = RandomSfx[std::min(index, RandomSfx.size() - 1)].Get();
        clip = m_RandomClip;
        // An empty list entry is passed over without a warning.
        if (!clip) return;
    }
    if (!Playable(*clip)) return;
    m_Duration = SamplesOf(*clip).Seconds();
    PlaySound(*clip, position, ConstantIntensity ? 1.0f : intensity);
}

void CorvaneFeedbackSound::PlaySound(const Platform::AudioClip& clip, const glm::vec3& position,
                                     float intensity) {
    float volume = SoundRange(MinVolume, MaxVolume);
    float pitch = SoundRange(MinPitch, MaxPitch);
    int32_t timeSamples = 0;
    // Reverse play starts at the last sample and runs with negative pitch: 1000 samples start at
    // 999. The clip must not be empty, which Playable has checked for CustomPlay.
    if (!NormalPlayDirection()) {
        timeSamples = static_cast<int32_t>(SamplesOf(clip).samples.size()) - 1;
        pitch = -pitch;
    }
    if (!ConstantIntensity) volume *= intensity;
    switch (PlayMethod) {
        // Only clip, group, volume and pitch travel with the request; position and start sample do
        // not.
        case PlayMethods::Event:
            Platform::SoundRequests().Invoke({&clip, SfxAudioMixerGroup, volume, pitch});
            break;
        case PlayMethods::Cached:
            if (Platform::AudioSource* source = m_CachedAudioSource.Get())
                PlayAudioSource(*source, clip, volume, pitch, timeSamples, SfxAudioMixerGroup);
            break;
        case PlayMethods::OnDemand: {
            Platform::World* world = Owner() ? Owner()->GetWorld() : Platform::World::Current();
            if (!world) break;
            Platform::GameObject* temp = world->CreateObject("TempAudio");
            // The only path that uses position; cached and pooled sources sit on objects placed at
            // the owner when they were made.
            temp->GetTransform()->SetPosition(position);
            auto* source = temp->AddComponent<Platform::AudioSource>();
            m_TempAudioSource = Platform::Ref<Platform::AudioSource>(source);
            PlayAudioSource(*source, clip, volume, pitch, timeSamples, SfxAudioMixerGroup);
            world->Destroy(temp, SamplesOf(clip).Seconds());
            break;
        }
        case PlayMethods::Pool:
            m_TempAudioSource = Platform::Ref<Platform::AudioSource>(GetAudioSourceFromPool());
            if (Platform::AudioSource* source = m_TempAudioSource.Get())
                PlayAudioSource(*source, clip, volume, pitch, timeSamples, SfxAudioMixerGroup);
            break;
    }
}

void CorvaneFeedbackSound::PlayAudioSource(Platform::AudioSource& source, const Platform::AudioClip& clip,
                                           float volume, float pitch, int32_t timeSamples,
                                           const std::string& audioMixerGroup) {
    source.clip = Platform::Ref<Platform::AudioClip>(const_cast<Platform::AudioClip*>(&clip));
    source.timeSamples = timeSamples;
    source.volume = volume;
    source.pitch = pitch;
    // Looping stays off so that a pooled source falls idle after its clip and can be handed out
    // again.
    source.loop = false;
    // An empty name leaves the source's present group in place.
    if (!audioMixerGroup.empty()) source.mixerGroup = audioMixerGroup;
    source.Play();
}

Platform::AudioSource* CorvaneFeedbackSound::GetAudioSourceFromPool() {
    for (const auto& entry : m_Pool)
        if (Platform::AudioSource* source = entry.Get(); source && !source->IsPlaying()) return source;
    return nullptr;
}

// Reaches the latest source only; earlier temporary or pooled ones play on. Event plays set no
// source, so they are not stopped here.
void CorvaneFeedbackSound::CustomStop(const glm::vec3&, float) {
    if (!IsSoundOn() || !Active) return;
    if (Platform::AudioSource* source = m_TempAudioSource.Get()) source->Stop();
}

// Runs on a temporary object with its own reference, so it needs no CustomInitialize and
// CustomStop does not touch it.
void CorvaneFeedbackSound::TestPlaySound() {
    const Platform::AudioClip* clip = Sfx.Get();
    // Here the draw can reach the list size itself (3 of 3), so the min is what keeps the index
    // inside.
    if (!clip && !RandomSfx.empty())
        clip = RandomSfx[std::min(static_cast<size_t>(SoundRange(0.0f, static_cast<float>(RandomSfx.size()))),
                                  RandomSfx.size() - 1)]
                   .Get();
    const std::string ownerName = Owner() ? Owner()->Name() : std::string();
    if (!clip) {
        Platform::Log::Error(Label + " on " + ownerName +
                             " can't play in editor mode, you haven't set its Sfx.");
        return;
    }
    Platform::World* world = Platform::World::Current();
    if (!world) return;
    Platform::GameObject* temp = world->CreateObject("EditorTestAS_WillAutoDestroy");
    if (Owner()) temp->GetTransform()->SetPosition(Owner()->GetTransform()->Position());
    auto* source = temp->AddComponent<Platform::AudioSource>();
    m_EditorAudioSource = Platform::Ref<Platform::AudioSource>(source);
    PlayAudioSource(*source, *clip, SoundRange(MinVolume, MaxVolume), SoundRange(MinPitch, MaxPitch), 0,
                    SfxAudioMixerGroup);
    world->Destroy(temp, SamplesOf(*clip).Seconds());
}

void CorvaneFeedbackSound::TestStopSound() {
    if (Platform::AudioSource* source = m_EditorAudioSource.Get()) source->Stop();
}

}  // namespace Corvane::Feedbacks
