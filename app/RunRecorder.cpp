/*
 * Collects a run's events as text lines in memory and writes them to disk as one file. Open puts
 * the header line on disk and turns recording on; the event methods then each build one event and
 * pass it to Add, which appends its line. Finish writes the gathered text with the end line and
 * turns recording off. RecordingClock feeds in frame times and screens through the same methods,
 * judging them against the header given to Open.
 */
#include "RunRecorder.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/backend/HostEvents.h"

namespace Gangrun {

namespace {

// Gives 0 when no world is current, which is below the first frame's number, 1.
int64_t CurrentFrame() {
    const Platform::World* world = Platform::World::Current();
    return world ? world->FrameNumber() : 0;
}

}  // namespace

bool RunRecorder::Open(const std::string& path, const RecordingHeader& header) {
    m_Header = header;
    m_Text = RecordingHeaderLine(header) + "\n";
    if (!Platform::FileSystem::WriteTextAtomic(path, m_Text)) {
        Platform::Log::Error("The recording cannot be written to " + path);
        m_Text.clear();
        return false;
    }
    // The path is set only after the write succeeded, since a non-empty path is what IsOpen tests;
    // after a failure later events are dropped.
    m_Path = path;
    return true;
}

void RunRecorder::Add(const RecordedEvent& event) {
    if (!IsOpen()) return;
    m_Text += RecordedEventLine(event);
    m_Text += '\n';
}

void RunRecorder::Pointer(int64_t frame, const Platform::PointerEvent& pointer) {
    RecordedEvent event;
    event.frame = frame;
    event.kind = RecordedEvent::Kind::Pointer;
    event.pointer = pointer;
    Add(event);
}

void RunRecorder::ReleaseAll(int64_t frame) {
    RecordedEvent event;
    event.frame = frame;
    event.kind = RecordedEvent::Kind::ReleaseAll;
    Add(event);
}

void RunRecorder::FrameTime(int64_t frame, float deltaSeconds) {
    RecordedEvent event;
    event.frame = frame;
    event.kind = RecordedEvent::Kind::FrameTime;
    event.deltaSeconds = deltaSeconds;
    Add(event);
}

void RunRecorder::Screen(int64_t frame, const Platform::HostScreen& screen) {
    RecordedEvent event;
    event.frame = frame;
    event.kind = RecordedEvent::Kind::Screen;
    event.screen = screen;
    Add(event);
}

void RunRecorder::ListenToHost() {
    using Platform::HostEvents;
    // The handlers capture this, so the connections are kept in the recorder and dropped in
    // Finish.
    m_HostConnections.emplace_back(
        HostEvents::Pointer(), HostEvents::Pointer().Connect(
                                   [this](const Platform::PointerEvent& e) { Pointer(CurrentFrame(), e); }));
    m_HostConnections.emplace_back(HostEvents::FocusChanged(),
                                   HostEvents::FocusChanged().Connect([this](bool visible) {
                                       if (!visible) ReleaseAll(CurrentFrame());
                                   }));
}

bool RunRecorder::Finish(int64_t frames) {
    m_HostConnections.clear();
    if (!IsOpen()) return false;
    const std::string path = m_Path;
    // Cleared before the write, so even a failed Finish closes the recorder and a second call
    // returns false.
    m_Path.clear();
    if (!Platform::FileSystem::WriteTextAtomic(path, m_Text + RecordingEndLine(frames) + "\n")) {
        Platform::Log::Error("The recording cannot be written to " + path);
        return false;
    }
    return true;
}

void RecordingClock::PollInput(Platform::World& world) {
    // Hosts with a display pass the real time between frames; the replay steps by the same amounts.
    const float dt = Platform::Time::UnscaledDeltaTime();
    // The comparison is exact because a replay gives the header's time to each frame without a
    // line of its own: with 0.016666668 in the header, a frame of 0.0171 gets a line.
    if (dt != m_Recorder.Header().frameTime) m_Recorder.FrameTime(world.FrameNumber(), dt);
    if (!m_Recorder.Header().interface) return;
    const Platform::HostScreen& screen = Platform::HostEvents::Screen();
    // An empty m_Screen counts as a change, so the first poll records the screen.
    const bool changed = !m_Screen || m_Screen->width != screen.width || m_Screen->height != screen.height ||
                         m_Screen->dpi != screen.dpi || m_Screen->pixelRatio != screen.pixelRatio;
    if (!changed) return;
    m_Screen = screen;
    m_Recorder.Screen(world.FrameNumber(), screen);
}

}  // namespace Gangrun
