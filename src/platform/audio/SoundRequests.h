#pragma once
// The sound-request event: effects that leave the playing to someone else raise it with the clip,
// mixer group, volume and pitch. With no listener nothing sounds.

#include <string>

#include "platform/AudioClip.h"
#include "platform/Signal.h"

namespace Platform {

struct SoundRequest {
    const AudioClip* clip = nullptr;
    std::string mixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
};

inline Signal<const SoundRequest&>& SoundRequests() {
    static auto* signal = new Signal<const SoundRequest&>();
    return *signal;
}

}  // namespace Platform
