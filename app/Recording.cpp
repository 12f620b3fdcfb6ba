/*
 * Writes and reads the text form of a recorded run, one JSON value a line: a header, then events
 * in frame order, then an end line with the frame count. Three functions produce the lines, and
 * ParseRecording takes the text back, moving from header to events to end and stopping at the
 * first line that does not fit. Reading checks a value's type before getting it, because the JSON
 * library throws on a wrong type. A key added on one side must be added on the other.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Gangrun {

using Json = nlohmann::ordered_json;

namespace {

// The order must match PointerPhase: RecordedEventLine indexes by the phase, and ParsePointer
// casts the index back.
constexpr const char* kPhaseNames[] = {"down", "move", "up", "cancel"};

template <class T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// True for a number written without fraction or exponent; 3.0 is stored as a float and is refused.
bool IsWholeNumber(const Json& value) {
    return value.is_number_integer();
}

bool IsFiniteNumber(const Json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A whole number in [min, max] under `key`, or nothing.
std::optional<int64_t> WholeNumber(const Json& object, const char* key, int64_t min, int64_t max) {
    const auto it = object.find(key);
    if (it == object.end() || !IsWholeNumber(*it)) return std::nullopt;
    // Tested as unsigned before the conversion: 18446744073709551615 would turn into -1 as int64_t
    // and could then pass a range that allows negatives. The cast of max needs max to be 0 or
    // more, as the callers here pass.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max)) return std::nullopt;
    const int64_t value = it->get<int64_t>();
    if (value < min || value > max) return std::nullopt;
    return value;
}

// A limit that may be null: false when it is there but is neither null nor a whole number of 1 or more.
bool ReadLimit(const Json& header, const char* key, std::optional<int64_t>& out) {
    const auto it = header.find(key);
    // A missing key counts as null: no limit, and out stays as it was.
    if (it == header.end() || it->is_null()) return true;
    out = WholeNumber(header, key, 0, std::numeric_limits<int64_t>::max());
    return out.has_value();
}

std::optional<RecordingHeader> ParseHeader(const Json& line, std::string& error) {
    // The order matters: line["format"] on a const object needs the key to exist, so is_object and
    // contains must come first.
    if (!line.is_object() || !line.contains("format") || line["format"] != kRecordingFormat) {
        error = std::string("it does not start with a ") + kRecordingFormat + " header";
        return std::nullopt;
    }
    // Reads any int32_t, so that another version number reaches the message about versions and not
    // the one about a missing version.
    const auto version = WholeNumber(line, "version", std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max());
    if (!version) {
        error = "its header has no version";
        return std::nullopt;
    }
    if (*version != kRecordingVersion) {
        error = "it is version " + std::to_string(*version) + "; this build plays version " +
                std::to_string(kRecordingVersion);
        return std::nullopt;
    }
    RecordingHeader header;
    const auto seed = WholeNumber(line, "seed", 0, std::numeric_limits<uint32_t>::max());
    const auto frameTime = line.find("frame_time");
    if (!seed || frameTime == line.end() || !IsFiniteNumber(*frameTime) || frameTime->get<double>() <= 0.0) {
        error = "its header needs a seed and a frame_time above 0";
        return std::nullopt;
    }
    header.seed = static_cast<uint32_t>(*seed);
    header.frameTime = frameTime->get<float>();
    // The keys from here on are optional: a missing one leaves the default of RecordingHeader, and
    // one of the wrong type refuses the whole recording.
    if (const auto autoplay = line.find("autoplay"); autoplay != line.end()) {
        if (!autoplay->is_boolean()) {
            error = "its header's autoplay is not true or false";
            return std::nullopt;
        }
        header.autoplay = autoplay->get<bool>();
    }
    if (!ReadLimit(line, "levels", header.levels) || !ReadLimit(line, "frames", header.frames)) {
        error = "its header's levels or frames is not a whole number or null";
        return std::nullopt;
    }
    if (const auto interface = line.find("interface"); interface != line.end()) {
        if (!interface->is_boolean()) {
            error = "its header's interface is not true or false";
            return std::nullopt;
        }
        header.interface = interface->get<bool>();
    }
    if (const auto save = line.find("start_save"); save != line.end() && !save->is_null()) {
        if (!save->is_string()) {
            error = "its header's start_save is not a text or null";
            return std::nullopt;
        }
        // The save is itself JSON inside a JSON string, so the depth check on the whole line did
        // not see its nesting.
        header.startSave = save->get<std::string>();
        // The replay writes this save into the data folder: one no start could read must not get there.
        if (!Platform::JsonDepthWithin(*header.startSave)) {
            error = "its header's start_save nests deeper than " + std::to_string(Platform::kMaxJsonDepth) +
                    " levels";
            return std::nullopt;
        }
    }
    return header;
}

// Expects line to hold a text under touch, which ParseEvent checks first. On false the event may
// be half filled and must be dropped.
bool ParsePointer(const Json& line, RecordedEvent& event) {
    const std::string phase = line["touch"].get<std::string>();
    if (phase == "release_all") {
        event.kind = RecordedEvent::Kind::ReleaseAll;
        return true;
    }
    event.kind = RecordedEvent::Kind::Pointer;
    bool known = false;
    for (size_t i = 0; i < std::size(kPhaseNames); ++i)
        if (phase == kPhaseNames[i]) {
            event.pointer.phase = static_cast<Platform::PointerPhase>(i);
            known = true;
        }
    const auto id =
        WholeNumber(line, "id", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    const auto x = line.find("x");
    const auto y = line.find("y");
    if (!known || !id || x == line.end() || y == line.end() || !IsFiniteNumber(*x) || !IsFiniteNumber(*y))
        return false;
    event.pointer.pointerId = *id;
    event.pointer.position = {x->get<float>(), y->get<float>()};
    if (const auto mouse = line.find("mouse"); mouse != line.end()) {
        if (!mouse->is_boolean()) return false;
        event.pointer.fromMouse = mouse->get<bool>();
    }
    return true;
}

// One event line; false when it is not one this build knows.
bool ParseEvent(const Json& line, RecordedEvent& event) {
    if (!line.is_object()) return false;
    const auto frame = WholeNumber(line, "f", 1, std::numeric_limits<int64_t>::max());
    if (!frame) return false;
    event.frame = *frame;
    // The first key found of touch, dt and screen decides the kind, and a further one on the same
    // line is ignored.
    if (const auto touch = line.find("touch"); touch != line.end())
        return touch->is_string() && ParsePointer(line, event);
    if (const auto dt = line.find("dt"); dt != line.end()) {
        if (!IsFiniteNumber(*dt) || dt->get<double>() < 0.0) return false;
        event.kind = RecordedEvent::Kind::FrameTime;
        event.deltaSeconds = dt->get<float>();
        return true;
    }
    if (const auto screen = line.find("screen"); screen != line.end()) {
        if (!screen->is_array() || screen->size() != 4) return false;
        const Json& s = *screen;
        if (!IsWholeNumber(s[0]) || !IsWholeNumber(s[1]) || !IsFiniteNumber(s[2]) || !IsFiniteNumber(s[3]))
            return false;
        // A whole number too large for int64_t turns negative here, so the test for less than 1
        // refuses it as well.
        const int64_t width = s[0].get<int64_t>(), height = s[1].get<int64_t>();
        constexpr int64_t kLargest = 1 << 16;
        if (width < 1 || height < 1 || width > kLargest || height > kLargest || s[2].get<double>() <= 0.0 ||
            s[3].get<double>() <= 0.0)
            return false;
        event.kind = RecordedEvent::Kind::Screen;
        event.screen = {static_cast<int32_t>(width), static_cast<int32_t>(height), s[2].get<float>(),
                        s[3].get<float>()};
        return true;
    }
    return false;
}

// A run stops soon after its last input: the level ends on its own, or the stand-in player touches again.
// An end far beyond what the recording holds would only make a replay run on for ever.
int64_t CappedEnd(const Recording& recording, int64_t end) {
    // With the last event at frame 600 the cap is 600 + kMaxFramesAfterLastEvent. A header limit
    // of 5000 raises it to 5000 if that is more, but the limit never counts for more than
    // kMaxRecordedFrames. An end at or below the cap is kept as it is.
    int64_t cap = (recording.events.empty() ? 0 : recording.events.back().frame) + kMaxFramesAfterLastEvent;
    // A run given a frame limit may have run idle up to it (bounded all the same).
    if (recording.header.frames)
        cap = std::max<int64_t>(cap, std::min<int64_t>(*recording.header.frames, kMaxRecordedFrames));
    if (end <= cap) return end;
    Platform::Log::Warning("The recording's end frame " + std::to_string(end) +
                           " lies far beyond its last event; " + "replaying " + std::to_string(cap) +
                           " frames");
    return cap;
}

}  // namespace

// dump without an indent gives one line, and line breaks inside start_save are escaped, so the
// header cannot spill into the next line.
std::string RecordingHeaderLine(const RecordingHeader& header) {
    Json json;
    json["format"] = kRecordingFormat;
    json["version"] = kRecordingVersion;
    json["seed"] = header.seed;
    json["frame_time"] = header.frameTime;
    json["autoplay"] = header.autoplay;
    json["levels"] = OrNull(header.levels);
    json["frames"] = OrNull(header.frames);
    json["interface"] = header.interface;
    json["start_save"] = OrNull(header.startSave);
    return json.dump();
}

std::string RecordedEventLine(const RecordedEvent& event) {
    Json json;
    json["f"] = event.frame;
    switch (event.kind) {
        case RecordedEvent::Kind::Pointer:
            json["touch"] = kPhaseNames[static_cast<size_t>(event.pointer.phase)];
            json["id"] = event.pointer.pointerId;
            json["x"] = event.pointer.position.x;
            json["y"] = event.pointer.position.y;
            if (event.pointer.fromMouse) json["mouse"] = true;
            break;
        case RecordedEvent::Kind::ReleaseAll:
            json["touch"] = "release_all";
            break;
        case RecordedEvent::Kind::FrameTime:
            json["dt"] = event.deltaSeconds;
            break;
        case RecordedEvent::Kind::Screen:
            json["screen"] = {event.screen.width, event.screen.height, event.screen.dpi,
                              event.screen.pixelRatio};
            break;
    }
    return json.dump();
}

// The pair in braces becomes an object: 120 frames give {"end":120}.
std::string RecordingEndLine(int64_t frames) {
    return Json{{"end", frames}}.dump();
}

// Blank lines aside, the first line must be the header and the last one the end line. The first
// line that breaks this gives nothing back, with the reason in error.
std::optional<Recording> ParseRecording(const std::string& text, std::string& error) {
    Recording recording;
    int64_t number = 0;
    bool haveHeader = false;
    bool ended = false;
    for (size_t start = 0; start < text.size();) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        ++number;
        // A lone carriage return is a blank line of a file with Windows line ends; on other lines
        // JSON counts it as white space.
        if (line.empty() || line == "\r") continue;
        const std::string where = "line " + std::to_string(number);
        if (!Platform::JsonDepthWithin(line)) {
            error = where + " nests deeper than " + std::to_string(Platform::kMaxJsonDepth) + " levels";
            return std::nullopt;
        }
        const Json json = Platform::ParseJson(line);
        if (json.is_discarded()) {
            error = where + " is not JSON";
            return std::nullopt;
        }
        if (!haveHeader) {
            auto header = ParseHeader(json, error);
            if (!header) return std::nullopt;
            recording.header = *header;
            haveHeader = true;
            continue;
        }
        // Stands before the end test, so a second end line is refused too.
        if (ended) {
            error = where + " comes after the end line";
            return std::nullopt;
        }
        if (json.is_object() && json.contains("end")) {
            const auto frames = WholeNumber(json, "end", 0, std::numeric_limits<int64_t>::max());
            // With the last event at frame 300 an end of 299 is refused and 300 is accepted;
            // without events 0 is enough.
            const int64_t last = recording.events.empty() ? 0 : recording.events.back().frame;
            if (!frames || *frames < last) {
                error = where + ": the end is not a frame count at or after the last event";
                return std::nullopt;
            }
            // No event may follow the end line, so the cap is worked out from the true last event.
            recording.frames = CappedEnd(recording, *frames);
            ended = true;
            continue;
        }
        RecordedEvent event;
        if (!ParseEvent(json, event)) {
            error = where + " is not an event this build knows";
            return std::nullopt;
        }
        // Equal frames are fine: several events may share one frame and keep their order in the
        // text.
        if (!recording.events.empty() && event.frame < recording.events.back().frame) {
            error = where + " goes back to an earlier frame";
            return std::nullopt;
        }
        recording.events.push_back(std::move(event));
    }
    if (!haveHeader) {
        error = "it is empty";
        return std::nullopt;
    }
    if (!ended) {
        error = "it has no end line (the recorded run was cut short)";
        return std::nullopt;
    }
    return recording;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
    std::string text;
    if (!Platform::FileSystem::ReadText(path, text)) {
        error = "it cannot be read";
        return std::nullopt;
    }
    return ParseRecording(text, error);
}

}  // namespace Gangrun
