#pragma once
// What a run felt and heard, written to files for tests and trailers: the sound mix of the whole run
// (--audio-out, a WAV written when the run ends) and every request to the haptics service as it is
// made (--haptics-log, one JSON object a line: {"frame", "kind", "preset", "intensity", "sharpness",
// "seconds", "ms"}).

#include <cstdio>
#include <memory>
#include <string>

namespace Gangrun {

class FeedbackOutputs {
public:
    // False (logged) when the haptics log cannot be opened.
    bool Open(const std::string& audioOutFile, const std::string& hapticsLogFile);
    // Writes the mix and closes the log; false (logged) when a file could not be written.
    bool Finish();
    ~FeedbackOutputs();

private:
    std::string m_AudioOutFile;
    // A C file rather than a stream: streams bring the locale machinery into the web build.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_HapticsLog{nullptr, &std::fclose};
    bool m_Observing = false;
};

}  // namespace Gangrun
