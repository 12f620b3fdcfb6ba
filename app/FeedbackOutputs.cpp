/*
 * Captures sound through the global audio engine and haptics through an observer that writes one
 * line per request. Open starts whichever outputs have a path; Finish stops them and writes the
 * WAV from the engine's captured samples. The destructor only removes an observer that Finish has
 * not.
 */
#include "FeedbackOutputs.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/WavFile.h"
#include "platform/haptics/HapticsService.h"

namespace Gangrun {

namespace {
const char* KindName(Platform::HapticRequest::Kind kind) {
    switch (kind) {
        case Platform::HapticRequest::Kind::Preset:
            return "preset";
        case Platform::HapticRequest::Kind::Transient:
            return "transient";
        case Platform::HapticRequest::Kind::ContinuousStart:
            return "continuous_start";
        case Platform::HapticRequest::Kind::ContinuousUpdate:
            return "continuous_update";
        case Platform::HapticRequest::Kind::ContinuousStop:
            return "continuous_stop";
        case Platform::HapticRequest::Kind::Pattern:
            return "pattern";
    }
    return "unknown";
}
}  // namespace

bool FeedbackOutputs::Open(const std::string& audioOutFile, const std::string& hapticsLogFile) {
    m_AudioOutFile = audioOutFile;
    if (!m_AudioOutFile.empty()) Platform::AudioEngine::Global().StartCapture();
    if (hapticsLogFile.empty()) return true;
    m_HapticsLog.reset(std::fopen(hapticsLogFile.c_str(), "w"));
    if (!m_HapticsLog) {
        Platform::Log::Error("The haptics log cannot be written to " + hapticsLogFile);
        return false;
    }
    m_Observing = true;
    // The callback holds this, so the object must stay at its address until the observer is
    // removed.
    Platform::HapticsService::SetObserver([this](const Platform::HapticRequest& request) {
        const Platform::Json line = {{"frame", Platform::Time::FrameCount()},
                                     {"kind", KindName(request.kind)},
                                     {"preset", static_cast<int32_t>(request.preset)},
                                     {"intensity", request.intensity},
                                     {"sharpness", request.sharpness},
                                     {"seconds", request.seconds},
                                     {"ms", request.milliseconds}};
        const std::string text = Platform::DumpJson(line) + '\n';
        std::fwrite(text.data(), 1, text.size(), m_HapticsLog.get());
    });
    return true;
}

bool FeedbackOutputs::Finish() {
    bool written = true;
    if (m_Observing) {
        // The observer goes before release(), which leaves null the pointer it writes through.
        Platform::HapticsService::SetObserver({});
        m_Observing = false;
        std::FILE* log = m_HapticsLog.release();
        // The error flag also reveals earlier failed writes, whose results the observer ignores;
        // it must be read before fclose ends the stream's life.
        written = std::fflush(log) == 0 && !std::ferror(log);
        written = std::fclose(log) == 0 && written;
    }
    if (!m_AudioOutFile.empty()) {
        Platform::AudioEngine& engine = Platform::AudioEngine::Global();
        engine.StopCapture();
        // WriteWav stands left of && so the mix is still written when the log has already failed.
        written =
            Platform::WriteWav(m_AudioOutFile, engine.Captured(), Platform::Mixer::kSampleRate) && written;
        // With the path cleared and m_Observing false, a second Finish does nothing and returns
        // true.
        m_AudioOutFile.clear();
    }
    return written;
}

FeedbackOutputs::~FeedbackOutputs() {
    // This body runs before the members are destroyed, so the observer is gone by the time
    // m_HapticsLog closes its file.
    if (m_Observing) Platform::HapticsService::SetObserver({});
}

}  // namespace Gangrun
