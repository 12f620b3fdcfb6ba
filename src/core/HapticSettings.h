/*
 * Holds the preview clips and the flag beside them as one data asset, reached through the
 * inherited Instance(), which gives null when no asset of this type is loaded. It only stores the
 * values and names them for a visitor; nothing here plays a clip.
 */
#pragma once

#include "core/SingletonScriptableObject.h"
#include "platform/AudioClip.h"

namespace Corvane::Core::Settings {

// Clips that stand in for each haptic preset while previewing on a machine that cannot vibrate.
class HapticSettings final : public Utilities::SingletonScriptableObject<HapticSettings> {
public:
    bool m_EditorSoundActive = false;
    Platform::Ref<Platform::AudioClip> m_SelectionSound;
    Platform::Ref<Platform::AudioClip> m_HeavySound;
    Platform::Ref<Platform::AudioClip> m_MediumSound;
    Platform::Ref<Platform::AudioClip> m_LightSound;
    Platform::Ref<Platform::AudioClip> m_RigidSound;
    Platform::Ref<Platform::AudioClip> m_SoftSound;
    Platform::Ref<Platform::AudioClip> m_SuccessSound;
    Platform::Ref<Platform::AudioClip> m_WarningSound;
    Platform::Ref<Platform::AudioClip> m_FailSound;

    // Passes each member itself, not a copy, so a visitor that takes references can fill it in as
    // well as read it. A new member needs its own line here, or visitors never see it.
    template <class V>
    void Fields(V& v) {
        v("m_EditorSoundActive", m_EditorSoundActive);
        v("m_SelectionSound", m_SelectionSound);
        v("m_HeavySound", m_HeavySound);
        v("m_MediumSound", m_MediumSound);
        v("m_LightSound", m_LightSound);
        v("m_RigidSound", m_RigidSound);
        v("m_SoftSound", m_SoftSound);
        v("m_SuccessSound", m_SuccessSound);
        v("m_WarningSound", m_WarningSound);
        v("m_FailSound", m_FailSound);
    }
};

}  // namespace Corvane::Core::Settings
