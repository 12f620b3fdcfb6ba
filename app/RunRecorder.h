#pragma once
// Writes the recording of a run (format in Recording.h). The run tells it what happened at each frame:
// the touches the stand-in player delivers, the host's pointer events (windowed runs, heard on the
// host seam as the input stage takes them), frames that did not take the fixed frame time and the
// screen of a run that drew its interface. The file is written whole: once when opened (so a path that
// cannot be written fails before the run) and again, with its end line, when the run is over.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Recording.h"
#include "platform/Signal.h"
#include "platform/World.h"

namespace Gangrun {

class RunRecorder {
public:
    RunRecorder() = default;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Writes the header to path; false (logged) when the file cannot be written.
    bool Open(const std::string& path, const RecordingHeader& header);
    bool IsOpen() const { return !m_Path.empty(); }
    const RecordingHeader& Header() const { return m_Header; }

    void Pointer(int64_t frame, const Platform::PointerEvent& event);
    void ReleaseAll(int64_t frame);
    void FrameTime(int64_t frame, float deltaSeconds);
    void Screen(int64_t frame, const Platform::HostScreen& screen);

    // Records the host's pointer events and focus losses from now on, until Finish.
    void ListenToHost();

    // Writes the whole recording with its end line; false (logged) when it cannot be written.
    bool Finish(int64_t frames);

private:
    void Add(const RecordedEvent& event);

    std::string m_Path;
    RecordingHeader m_Header;
    std::string m_Text;  // the header and event lines so far
    std::vector<Platform::ScopedConnection> m_HostConnections;
};

// At the input stage of every frame (after the host's events): records the frame's time when it is
// not the header's, and, for a run that draws its interface, the host's screen when it changed.
class RecordingClock final : public Platform::FrameSystem {
public:
    explicit RecordingClock(RunRecorder& recorder) : m_Recorder(recorder) {}
    void PollInput(Platform::World& world) override;

private:
    RunRecorder& m_Recorder;
    std::optional<Platform::HostScreen> m_Screen;  // the last one recorded
};

}  // namespace Gangrun
