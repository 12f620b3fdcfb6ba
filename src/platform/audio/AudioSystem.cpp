/*
 * Pumps the engine once as a frame ends, by unscaled time, so time scaling leaves the sound's
 * speed alone.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/Time.h"
#include "platform/audio/AudioEngine.h"

namespace Platform {

void AudioSystem::FrameEnded(World&) {
    AudioEngine::Global().Pump(Time::UnscaledDeltaTime());
}

}  // namespace Platform
