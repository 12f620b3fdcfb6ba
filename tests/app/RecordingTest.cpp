// The recording file: what is written reads back the same, and anything else is refused with a reason.

#include <gtest/gtest.h>

#include <string>

#include "Recording.h"
#include "support/LogCapture.h"

namespace {

using Gangrun::ParseRecording;
using Gangrun::RecordedEvent;
using Gangrun::Recording;
using Gangrun::RecordingHeader;
using Kind = RecordedEvent::Kind;

// Builds a touch or mouse event with nothing but the pointer part filled in. The fields of the
// other kinds keep their defaults, which is why the round trip below compares fields by kind
// instead of whole events.
RecordedEvent Pointer(int64_t frame, Platform::PointerPhase phase, int64_t id, glm::vec2 at,
                      bool mouse = false) {
    RecordedEvent e;
    e.frame = frame;
    e.kind = Kind::Pointer;
    e.pointer.pointerId = id;
    e.pointer.phase = phase;
    e.pointer.position = at;
    e.pointer.fromMouse = mouse;
    return e;
}

const std::string kHeader =
    R"({"format":"gangrun-recording","version":1,"seed":3,"frame_time":0.0166,"autoplay":false,)"
    R"("levels":null,"frames":null,"start_save":null})";

// Writes a recording with the three line functions and parses the joined text. The functions
// return lines without a break, so the test adds one after each. The events cover the four kinds,
// and two frames hold more than one event, so order within a frame is checked too.
TEST(Recording, WhatIsWrittenReadsBackTheSame) {
    RecordingHeader header;
    // Above 2147483647, the largest signed 32-bit value, yet within the unsigned range: reading
    // the seed through a signed int would lose it.
    header.seed = 4000000000u;
    header.frameTime = 1.0f / 60.0f;  // not exact in decimal: it must still come back to the same float
    header.autoplay = true;
    // The level count is set and the frame count left unset, so the test sees both a present and
    // an absent optional value come back.
    header.levels = 3;
    header.interface = true;
    // The save is itself JSON with quotes and a line break. Both must be escaped inside the
    // header, or the header would spread over two lines and the parser would take the rest for an
    // event.
    header.startSave = "{\"m_CurrentLevelIndex\":2}\n";

    // Positions such as 551.3 and 0.001 have no exact binary form and are compared exactly later,
    // so the writer must print enough digits. The third event also carries a negative id and the
    // mouse flag.
    std::vector<RecordedEvent> events = {
        Pointer(2, Platform::PointerPhase::Began, 0, {540.0f, 480.0f}),
        Pointer(3, Platform::PointerPhase::Moved, 0, {551.3f, 480.25f}),
        Pointer(3, Platform::PointerPhase::Cancelled, -1, {0.1f, 1e-3f}, true),
        Pointer(9, Platform::PointerPhase::Ended, 0, {551.3f, 480.25f}),
    };
    RecordedEvent release;
    release.frame = 11;
    release.kind = Kind::ReleaseAll;
    events.push_back(release);
    // Shares frame 12 with the screen change below: equal frame numbers are allowed, going back to
    // an earlier one is not.
    RecordedEvent slow;
    slow.frame = 12;
    slow.kind = Kind::FrameTime;
    slow.deltaSeconds = 0.0171f;
    events.push_back(slow);
    RecordedEvent screen;
    screen.frame = 12;
    screen.kind = Kind::Screen;
    screen.screen = {540, 960, 160.5f, 2.25f};
    events.push_back(screen);

    std::string text = Gangrun::RecordingHeaderLine(header) + "\n";
    for (const RecordedEvent& e : events)
        text += Gangrun::RecordedEventLine(e) + "\n";
    // The run went on for 28 frames after its last event at frame 12. The end line carries that
    // length, which the events alone could not give.
    text += Gangrun::RecordingEndLine(40) + "\n";

    std::string error;
    const auto read = ParseRecording(text, error);
    // An assertion, not an expectation: the lines below dereference the result, which is empty
    // after a refusal. The parser's reason is printed with the failure.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.seed, header.seed);
    // Exact equality on purpose. A frame time that is off by its last bit would let a replay drift
    // away from the recorded run.
    EXPECT_EQ(read->header.frameTime, header.frameTime);
    EXPECT_TRUE(read->header.autoplay);
    EXPECT_EQ(read->header.levels, 3);
    EXPECT_FALSE(read->header.frames);
    EXPECT_TRUE(read->header.interface);
    EXPECT_EQ(read->header.startSave, header.startSave);
    EXPECT_EQ(read->frames, 40);
    // Checked before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(read->events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const RecordedEvent& want = events[i];
        const RecordedEvent& got = read->events[i];
        // Adds the event's written line to any failure inside the loop, since the index alone
        // would not tell which event went wrong.
        SCOPED_TRACE(Gangrun::RecordedEventLine(want));
        EXPECT_EQ(got.frame, want.frame);
        // The kind decides which fields are compared next, so a wrong kind ends the test here.
        ASSERT_EQ(got.kind, want.kind);
        if (want.kind == Kind::Pointer) {
            EXPECT_EQ(got.pointer.pointerId, want.pointer.pointerId);
            EXPECT_EQ(got.pointer.phase, want.pointer.phase);
            EXPECT_EQ(got.pointer.position, want.pointer.position);
            EXPECT_EQ(got.pointer.fromMouse, want.pointer.fromMouse);
        }
        if (want.kind == Kind::FrameTime) {
            EXPECT_EQ(got.deltaSeconds, want.deltaSeconds);
        }
        if (want.kind == Kind::Screen) {
            EXPECT_EQ(got.screen.width, 540);
            EXPECT_EQ(got.screen.height, 960);
            EXPECT_EQ(got.screen.dpi, 160.5f);
            EXPECT_EQ(got.screen.pixelRatio, 2.25f);
        }
    }
}

// The shortest text that is accepted: two lines and a length of zero. No events is not an error,
// unlike an empty text or a missing end line in the cases below.
TEST(Recording, ARunWithoutEventsIsAHeaderAndAnEnd) {
    std::string error;
    const auto read = ParseRecording(kHeader + "\n{\"end\":0}\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->events.empty());
    EXPECT_EQ(read->frames, 0);
    EXPECT_EQ(read->header.seed, 3u);
}

// One text the parser must refuse. The first field also becomes the test's name, and the last is a
// piece of the expected message, so the rest of the wording may change freely.
struct BadRecording {
    const char* why;
    std::string text;
    const char* errorMentions;
};

class RecordingRefuses : public testing::TestWithParam<BadRecording> {};

// A refusal is an empty result together with a filled error text. Both are checked, so a case
// cannot pass by being refused for some unrelated reason.
TEST_P(RecordingRefuses, WithAReason) {
    std::string error;
    EXPECT_FALSE(ParseRecording(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

const std::string kEnd = "\n{\"end\":20}\n";

// Cases with a header of their own are mostly wrong in one header field and name that field; the
// ones built on kHeader break a later line and mostly name its number. In the deep start save the
// brackets sit inside a JSON string, so the header line is shallow and the limit has to be applied
// to the text of the save as well.
INSTANTIATE_TEST_SUITE_P(
    Recording, RecordingRefuses,
    testing::Values(
        BadRecording{"empty", "", "empty"}, BadRecording{"not json", "{\"format\":", "line 1 is not JSON"},
        BadRecording{"no header", "{\"f\":1,\"touch\":\"release_all\"}" + kEnd, "header"},
        BadRecording{"another format", R"({"format":"other","version":1,"seed":1,"frame_time":0.1})" + kEnd,
                     "header"},
        BadRecording{"another version",
                     R"({"format":"gangrun-recording","version":2,"seed":1,"frame_time":0.1})" + kEnd,
                     "version 2"},
        BadRecording{"no version", R"({"format":"gangrun-recording","seed":1,"frame_time":0.1})" + kEnd,
                     "version"},
        BadRecording{"text version",
                     R"({"format":"gangrun-recording","version":"1","seed":1,"frame_time":0.1})" + kEnd,
                     "version"},
        BadRecording{"no frame time", R"({"format":"gangrun-recording","version":1,"seed":1})" + kEnd,
                     "frame_time"},
        BadRecording{"zero frame time",
                     R"({"format":"gangrun-recording","version":1,"seed":1,"frame_time":0})" + kEnd,
                     "frame_time"},
        BadRecording{"negative seed",
                     R"({"format":"gangrun-recording","version":1,"seed":-1,"frame_time":0.1})" + kEnd,
                     "seed"},
        BadRecording{
            "text levels",
            R"({"format":"gangrun-recording","version":1,"seed":1,"frame_time":0.1,"levels":"3"})" + kEnd,
            "levels"},
        BadRecording{"no end line", kHeader + "\n{\"f\":1,\"touch\":\"release_all\"}\n", "no end line"},
        BadRecording{"event after the end", kHeader + kEnd + "{\"f\":1,\"touch\":\"release_all\"}\n",
                     "after the end"},
        BadRecording{"end before the last event", kHeader + "\n{\"f\":30,\"touch\":\"release_all\"}" + kEnd,
                     "line 3"},
        BadRecording{"broken line", kHeader + "\n{\"f\":1,\"act\":" + kEnd, "line 2 is not JSON"},
        // Game actions were once recorded beside the touches; the stand-in player only touches now.
        BadRecording{"a game action", kHeader + "\n{\"f\":1,\"act\":\"next\"}" + kEnd, "line 2"},
        BadRecording{"unknown touch phase",
                     kHeader + "\n{\"f\":1,\"touch\":\"hover\",\"id\":0,\"x\":1,\"y\":1}" + kEnd, "line 2"},
        BadRecording{"touch without position", kHeader + "\n{\"f\":1,\"touch\":\"down\",\"id\":0}" + kEnd,
                     "line 2"},
        BadRecording{"frame zero", kHeader + "\n{\"f\":0,\"touch\":\"release_all\"}" + kEnd, "line 2"},
        BadRecording{"negative frame time", kHeader + "\n{\"f\":1,\"dt\":-0.5}" + kEnd, "line 2"},
        BadRecording{"screen without its ratio", kHeader + "\n{\"f\":1,\"screen\":[540,960,160]}" + kEnd,
                     "line 2"},
        BadRecording{"screen of no size", kHeader + "\n{\"f\":1,\"screen\":[0,960,160,1]}" + kEnd, "line 2"},
        BadRecording{
            "text interface",
            R"({"format":"gangrun-recording","version":1,"seed":1,"frame_time":0.1,"interface":1})" + kEnd,
            "interface"},
        BadRecording{"unknown line", kHeader + "\n{\"f\":1,\"jump\":true}" + kEnd, "line 2"},
        BadRecording{"a line nested past the limit",
                     kHeader + "\n" + std::string(90000, '[') + std::string(90000, ']') + kEnd,
                     "line 2 nests deeper than 256 levels"},
        // The replay would write this save into the data folder, and no later start could read it.
        BadRecording{"a start save nested past the limit",
                     R"({"format":"gangrun-recording","version":1,"seed":1,"frame_time":0.1,"start_save":")" +
                         std::string(5000, '[') + std::string(5000, ']') + "\"}" + kEnd,
                     "start_save nests deeper"},
        BadRecording{
            "frames out of order",
            kHeader + "\n{\"f\":5,\"touch\":\"release_all\"}\n{\"f\":4,\"touch\":\"release_all\"}" + kEnd,
            "earlier frame"}),
    [](const testing::TestParamInfo<BadRecording>& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "no end line"
        // becomes "no_end_line". Names must also be unique within the suite, so a new case needs
        // its own first field.
        std::string name = info.param.why;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(Recording, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(Gangrun::ReadRecording("/nonexistent-gangrun/recording.jsonl", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace

namespace Gangrun {
namespace {

// An end line may claim any length, and a replay would run that long. The parser keeps such a
// recording but shortens it with a warning. Here 4611686018427387904 is two to the power 62, which
// still fits the 64-bit frame number, so the cap is tested and not an overflow.
TEST(Recording, AnEndFarBeyondWhatTheRecordingHoldsIsCapped) {
    struct Case {
        std::string text;
        int64_t frames;
        bool warned;
    };
    // Left without its closing brace so that a case can either close it at once or add a frame
    // count first.
    const std::string header = R"({"format":"gangrun-recording","version":1,"seed":1,"frame_time":0.1)";
    // With a last event at frame 40 the length becomes 40 plus the allowed tail. An end at 812
    // without events stays as it is, and so does 90000 when the header asked for that many frames.
    // A huge count in the header does not lift the cap: the overall maximum still applies.
    const Case cases[] = {
        {header + "}\n{\"f\":40,\"touch\":\"release_all\"}\n{\"end\":4611686018427387904}\n",
         40 + kMaxFramesAfterLastEvent, true},
        {header + "}\n{\"end\":812}\n", 812, false},
        {header + ",\"frames\":90000}\n{\"end\":90000}\n", 90000, false},
        {header + ",\"frames\":4611686018427387904}\n{\"end\":4611686018427387904}\n", kMaxRecordedFrames,
         true},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a warning from one case is not counted for the next.
        TestSupport::LogCapture log;
        std::string error;
        const std::optional<Recording> recording = ParseRecording(c.text, error);
        ASSERT_TRUE(recording) << error;
        EXPECT_EQ(recording->frames, c.frames) << c.text;
        // Compared with the expected flag in both directions: a shortened recording must warn, and
        // one kept at its length must stay quiet.
        EXPECT_EQ(log.Contains("lies far beyond its last event", Platform::LogKind::Warning), c.warned)
            << c.text;
    }
}

}  // namespace
}  // namespace Gangrun
