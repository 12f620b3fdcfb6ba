#pragma once
// The recording of a run (--record FILE, played back by --replay FILE): what the player or the
// stand-in player did, frame by frame, and what is needed to run the same game again.
//
// JSON Lines, one compact object a line:
//   {"format":"gangrun-recording","version":1,"seed":11,"frame_time":0.016666668,"autoplay":true,
//    "levels":3,"frames":null,"interface":false,"start_save":null}  the header, always the first line
//   {"f":12,"touch":"down","id":0,"x":540.0,"y":480.0}               a pointer event at the input stage
//       ("down", "move", "up", "cancel"; "mouse":true for the mouse, which the input feed tracks itself)
//   {"f":40,"touch":"release_all"}                                    every finger and key let go (focus
//   lost)
//   {"f":14,"dt":0.0171}                                              a frame that did not take frame_time
//   {"f":1,"screen":[540,960,160.0,1.0]}                              the screen (width, height, dpi, pixel
//       ratio) from the first frame and whenever it changed, when the run drew its interface
//   {"end":812}                                                       the number of frames run, last line
// Frames count from 1, the world's first frame; events are in frame order and, within a frame, in the
// order they happened. "start_save" is the save file's text when the run started (null: there was none).
// "interface" says the run drew its interface (a window or a screenshot), whose buttons catch touches
// only where they were drawn: a replay then lays the interface out too, on the recorded screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/PlatformBackend.h"

namespace Gangrun {

inline constexpr const char* kRecordingFormat = "gangrun-recording";
inline constexpr int32_t kRecordingVersion = 1;
// How many frames a recorded run may go on after its last event (or past its frame limit): ten minutes
// at 60 frames a second; a longer end is cut to it.
inline constexpr int64_t kMaxFramesAfterLastEvent = 36000;
// The most frames a run's frame limit lets it run idle (about 46 hours at 60 frames a second).
inline constexpr int64_t kMaxRecordedFrames = 10000000;

struct RecordingHeader {
    uint32_t seed = 0;
    float frameTime = 1.0f / 60.0f;
    bool autoplay = false;  // for the reader: the stand-in player made it
    std::optional<int64_t> levels;
    std::optional<int64_t> frames;
    bool interface = false;
    std::optional<std::string> startSave;
};

struct RecordedEvent {
    enum class Kind : uint8_t { Pointer, ReleaseAll, FrameTime, Screen };
    int64_t frame = 0;
    Kind kind = Kind::Pointer;
    Platform::PointerEvent pointer;  // Kind::Pointer
    float deltaSeconds = 0.0f;       // Kind::FrameTime
    Platform::HostScreen screen;     // Kind::Screen
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedEvent> events;  // in frame order
    int64_t frames = 0;                 // frames the run took
};

std::string RecordingHeaderLine(const RecordingHeader& header);
std::string RecordedEventLine(const RecordedEvent& event);
std::string RecordingEndLine(int64_t frames);

// Reads a whole recording. Nothing, with the reason in error, when the text is not one: no header, a
// format or version other than this build's, a line that is not a known event, events out of frame
// order or after the end, or no end line (a run cut short).
std::optional<Recording> ParseRecording(const std::string& text, std::string& error);
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);

}  // namespace Gangrun
