/*
 * Turns engine values into JSON and back. Text enters through ParseJson, which limits the nesting
 * before it parses. Each FromJson overload then checks the kind and range of a value, and on a
 * misfit returns false with the target unchanged; ClampToRange deals with numbers that were
 * refused for their size. The ToJson overloads write vectors, rotations and colours as objects
 * with named components, a form ReadComponents takes back. The read context collects warnings and
 * handles references to assets, templates and objects along the way.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/AssetDatabase.h"
#include "platform/Log.h"
#include "platform/TemplateLibrary.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace Platform {

// Counts open brackets in one pass without recursion: "[[1]]" reaches depth 2, so it passes a
// limit of 2 and fails a limit of 1. Whether brackets match is left to the parser.
bool JsonDepthWithin(const std::string& text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned: without the check above, a stray closing bracket would wrap
            // it to a huge number and the next opening one would be misjudged.
            --depth;
        }
    }
    return true;
}

// Both pointers may be null. On failure the result is a discarded value, which the caller must
// test for before using it.
Json ParseJson(const std::string& text, bool* ok, std::string* problem) {
    // The parser itself does not recurse, but everything that later walks the value does.
    if (!JsonDepthWithin(text)) {
        if (ok) *ok = false;
        if (problem) *problem = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (ok) *ok = !json.is_discarded();
    if (problem && json.is_discarded()) *problem = "it is not valid JSON";
    return json;
}

// Null means the field is absent, or json is not an object; a field that is present with the value
// null still gives a pointer.
const Json* FindField(const Json& json, const char* name) {
    const auto it = json.find(name);
    return it == json.end() ? nullptr : &*it;
}

Json& FieldSlot(Json& json, const char* name) {
    // Adds the field as null if it is missing, and turns a null json into an object. Any other
    // kind of value makes operator[] throw.
    return json[name];
}

#define GR_READ_FIELD(Type)                                                              \
    void ReadField(const Json& field, const char* name, Type& value, ReadContext& ctx) { \
        FieldReader::Read(field, name, value, ctx);                                      \
    }
GR_READ_FIELD(bool)
GR_READ_FIELD(int32_t)
GR_READ_FIELD(int64_t)
GR_READ_FIELD(float)
GR_READ_FIELD(double)
GR_READ_FIELD(std::string)
GR_READ_FIELD(glm::vec2)
GR_READ_FIELD(glm::vec3)
GR_READ_FIELD(glm::vec4)
GR_READ_FIELD(glm::quat)
GR_READ_FIELD(Color)
#undef GR_READ_FIELD

bool ReadList(const Json& j, const ListAccess& access, ReadContext& ctx) {
    if (!j.is_array()) return false;
    // Sized first so that elements keep their addresses while they are read (deferred references
    // point at them). A bad element is left out and the others kept; as leaving it out would move
    // the elements after it, the good ones are then read again into a list of their own size.
    const size_t mark = ctx.DeferredMark();
    std::vector<size_t> bad;
    access.resize(access.list, j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!access.read(j[i], access.list, i, ctx)) bad.push_back(i);
    if (bad.empty()) return true;
    // References deferred in the first pass point at elements that are about to move or go. They
    // are dropped here, and the second pass registers them anew.
    ctx.CancelDeferredSince(mark);
    for (size_t i : bad)
        ctx.Warning((ctx.where.empty() ? std::string() : ctx.where + ": ") + "list element " +
                    std::to_string(i) + " is " + JsonTypeName(j[i]) + " that does not fit; left out");
    // With five elements of which 1 and 3 are bad, the list shrinks to 3 and elements 0, 2 and 4
    // are read into places 0, 1 and 2.
    access.resize(access.list, j.size() - bad.size());
    // The second pass reads the same values again; muting keeps their warnings from being counted
    // and logged twice.
    ++ctx.muted;
    size_t next = 0, skip = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        // The bad indices were collected in ascending order, so a single cursor is enough to step
        // over them.
        if (skip < bad.size() && bad[skip] == i) {
            ++skip;
            continue;
        }
        access.read(j[i], access.list, next++, ctx);
    }
    --ctx.muted;
    return true;
}

std::string DumpJson(const Json& value) {
    // Replace invalid UTF-8 rather than throw: a save must never fail on a bad character.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The names carry their article because they are put straight into sentences such as "expected a
// number, got a text".
const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// --- Contexts ------------------------------------------------------------------------------------

void ReadContext::Warn(const char* field, const Json& value, const char* expected) const {
    // For where "a.json", field "speed" and expected "a number", the text "fast" gives: a.json:
    // field 'speed': expected a number, got a text "fast"; keeping the default.
    std::string text = where.empty() ? std::string() : where + ": ";
    if (field && *field) text += "field '" + std::string(field) + "': ";
    text += "expected " + std::string(expected) + ", got " + JsonTypeName(value);
    if (value.is_string()) text += " \"" + value.get<std::string>() + "\"";
    text += "; keeping the default";
    Warning(text);
}

void ReadContext::Warning(const std::string& text) const {
    if (muted > 0) return;
    ++warningCount;
    // The kept list stops at its limit, while the count and the log go on taking every unmuted
    // warning.
    if (warnings.size() < kMaxKeptWarnings) warnings.push_back(text);
    Log::Warning(text);
}

SettingsAsset* ReadContext::FindAsset(const std::string& name, bool (*isWantedType)(const SettingsAsset*)) {
    World* world = World::Current();
    // With no current world there is nothing to search, so the name counts as not found.
    return world ? world->Assets().FindByName(name, isWantedType) : nullptr;
}

GameObject* ReadContext::FindTemplate(const std::string& name) {
    World* world = World::Current();
    return world ? world->Templates().Get(name) : nullptr;
}

void ReadContext::DeferObjectRef(const std::string& path, DeferredRef) {
    Log::Warning((where.empty() ? std::string() : where + ": ") + "the object reference '" + path +
                 "' cannot be resolved outside a scene or template file");
}

std::string WriteContext::PathOf(const GameObject&) const {
    return {};
}

RemapTable::RemapTable(std::vector<std::pair<ObjectId, ObjectId>> pairs) : m_Pairs(std::move(pairs)) {
    // Map searches by index and looks only at the first pair that has it, so an index must not
    // occur in two pairs.
    std::sort(m_Pairs.begin(), m_Pairs.end(),
              [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
}

ObjectId RemapTable::Map(ObjectId id) const {
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), id.index,
                               [](const auto& pair, uint32_t index) { return pair.first.index < index; });
    // The index finds the pair, but the whole id must match. An id without a pair comes back
    // unchanged, so references to objects outside the table survive.
    if (it != m_Pairs.end() && it->first == id) return it->second;
    return id;
}

// --- Scalars -------------------------------------------------------------------------------------

bool FromJson(const Json& j, bool& v, ReadContext&) {
    // Numbers are not taken as booleans: 0 and 1 are refused.
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

namespace {
// Integers also accept a float with no fractional part (hand-edited files write 3.0).
bool ReadInteger(const Json& j, int64_t& out) {
    // is_number_integer() is true of unsigned numbers too: those are checked first, or 2^63 would be
    // taken as the most negative number.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The limit lies just below 2^63 (about 9.223e18), because converting a double outside the
        // int64 range is undefined. 3.0 passes as 3; 3.5 is refused.
        if (!std::isfinite(d) || std::floor(d) != d || std::abs(d) > 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}
}  // namespace

bool FromJson(const Json& j, int32_t& v, ReadContext&) {
    // Read at full width first, so that 3000000000 is refused instead of wrapping to a negative
    // number.
    int64_t wide = 0;
    if (!ReadInteger(j, wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max())
        return false;
    v = static_cast<int32_t>(wide);
    return true;
}

bool FromJson(const Json& j, int64_t& v, ReadContext&) {
    return ReadInteger(j, v);
}

bool FromJson(const Json& j, double& v, ReadContext&) {
    if (!j.is_number()) return false;
    v = j.get<double>();
    return true;
}

bool FromJson(const Json& j, float& v, ReadContext&) {
    if (!j.is_number()) return false;
    const double wide = j.get<double>();
    // Past the float range the value would become infinite, and be written back as 0.
    if (std::abs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    v = static_cast<float>(wide);
    return true;
}

namespace {
// The sign of an integer-valued number beyond int64 (an unsigned one, or a whole float); 0 otherwise.
int WideIntegerSign(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 1 : 0;
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return 0;
        // ReadInteger takes whole floats up to and including 9.2e18 and ClampInteger asks it
        // first, so only values past that limit get here from there.
        return d >= 9.2e18 ? 1 : (d <= -9.2e18 ? -1 : 0);
    }
    return 0;
}

template <class I>
bool ClampInteger(const Json& j, I& v) {
    // True means that v was set to a limit. For int32, 3000000000 gives 2147483647 and true, while
    // 12 gives false and leaves v alone, as does anything that is not a whole number.
    int64_t wide = 0;
    if (ReadInteger(j, wide)) {
        // For int64 neither comparison can hold, as wide already fits; there only the sign test
        // below clamps, for example 1e30 to the maximum.
        if (wide > static_cast<int64_t>(std::numeric_limits<I>::max())) {
            v = std::numeric_limits<I>::max();
            return true;
        }
        if (wide < static_cast<int64_t>(std::numeric_limits<I>::min())) {
            v = std::numeric_limits<I>::min();
            return true;
        }
        return false;
    }
    const int sign = WideIntegerSign(j);
    if (sign == 0) return false;
    v = sign > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
    return true;
}
}  // namespace

bool ClampToRange(const Json& j, int32_t& v) {
    return ClampInteger(j, v);
}

bool ClampToRange(const Json& j, int64_t& v) {
    return ClampInteger(j, v);
}

bool ClampToRange(const Json& j, float& v) {
    if (!j.is_number()) return false;
    const double wide = j.get<double>();
    const double limit = static_cast<double>(std::numeric_limits<float>::max());
    // Only a finite number beyond the float range is clamped: 1e39 becomes the largest float,
    // about 3.4e38, and -1e39 its negative.
    if (!std::isfinite(wide) || std::abs(wide) <= limit) return false;
    v = wide > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return true;
}

bool FromJson(const Json& j, std::string& v, ReadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

// --- Vectors and colours -------------------------------------------------------------------------

namespace {
// Takes a list of exactly count numbers or an object with named ones; other names in the object
// are ignored. A failure may come after some components were written, so callers pass a copy and
// not the real target.
bool ReadComponents(const Json& j, float* out, const char* const* names, size_t count) {
    if (j.is_array()) {
        if (j.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = static_cast<float>(j[i].get<double>());
        }
        return true;
    }
    if (!j.is_object()) return false;
    for (size_t i = 0; i < count; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) continue;  // a missing component keeps its value
        if (!it->is_number()) return false;
        out[i] = static_cast<float>(it->get<double>());
    }
    return true;
}

// The order must match the order of the floats in the callers' arrays. Shorter vectors use the
// first names only.
const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

template <size_t N>
bool ReadVec(const Json& j, glm::vec<N, float, glm::defaultp>& v) {
    // Starts from the current value, so that {"y": 2} changes only y, and is copied back only if
    // the whole read succeeded.
    glm::vec<N, float, glm::defaultp> parsed = v;
    if (!ReadComponents(j, &parsed[0], kXyzw, N)) return false;
    v = parsed;
    return true;
}

// Floats are written as the shortest text that reads back to the same float (1.1f stays 1.1).
Json FloatJson(float f) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(f)) return 0.0;
    char buffer[32];
    // Nine significant digits are enough to restore any float, so the loop ends with a text that
    // reads back exactly. 1.1f already does so at 6 digits, as "1.1".
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buffer, nullptr) == f) break;
    }
    // Parsed as a double so that 1.1 is stored; widening the float itself would store
    // 1.10000002384.
    return std::strtod(buffer, nullptr);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FromJson(const Json& j, glm::vec2& v, ReadContext&) {
    return ReadVec<2>(j, v);
}
bool FromJson(const Json& j, glm::vec3& v, ReadContext&) {
    return ReadVec<3>(j, v);
}
bool FromJson(const Json& j, glm::vec4& v, ReadContext&) {
    return ReadVec<4>(j, v);
}

bool FromJson(const Json& j, glm::quat& v, ReadContext&) {
    // A list of three is read as Euler angles. A list of four, or an object, holds the quaternion
    // itself.
    if (j.is_array() && j.size() == 3) {
        float euler[3];
        if (!ReadComponents(j, euler, kXyzw, 3)) return false;
        v = Transform::EulerToQuat({euler[0], euler[1], euler[2]});
        return true;
    }
    float q[4] = {v.x, v.y, v.z, v.w};
    if (!ReadComponents(j, q, kXyzw, 4)) return false;
    // The array runs x, y, z, w, but the glm constructor takes w first.
    const glm::quat parsed(q[3], q[0], q[1], q[2]);
    const float length = glm::length(parsed);
    // A quaternion of almost no length has no direction, and normalising it would divide by nearly
    // zero.
    if (length < 1e-6f) return false;
    // A unit quaternion is taken as written: normalising it again would move its last digits, and a
    // written rotation would then not read back to the same value.
    v = std::abs(length - 1.0f) <= 1e-6f ? parsed : glm::normalize(parsed);
    return true;
}

bool FromJson(const Json& j, Color& v, ReadContext&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // Only "#rrggbb" and "#rrggbbaa" are accepted.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        float channels[4] = {1, 1, 1, 1};
        // Seven characters make three pairs, so alpha stays 1; nine make four. In "#ff8000" the
        // pair "80" is 8 * 16 + 0 = 128, which gives 128 / 255, about 0.502.
        for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            const int hi = HexDigit(text[1 + 2 * i]);
            const int lo = HexDigit(text[2 + 2 * i]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    float c[4] = {v.r, v.g, v.b, v.a};
    if (j.is_array() && j.size() == 3) {
        if (!ReadComponents(j, c, kRgba, 3)) return false;
        // A list of three means an opaque colour, whereas an object without "a" keeps the alpha
        // that v already had.
        c[3] = 1.0f;
    } else if (!ReadComponents(j, c, kRgba, 4)) {
        return false;
    }
    v = Color(c[0], c[1], c[2], c[3]);
    return true;
}

void ToJson(Json& j, bool v, WriteContext&) {
    j = v;
}
void ToJson(Json& j, int32_t v, WriteContext&) {
    j = v;
}
void ToJson(Json& j, int64_t v, WriteContext&) {
    j = v;
}
void ToJson(Json& j, float v, WriteContext&) {
    j = FloatJson(v);
}
void ToJson(Json& j, double v, WriteContext&) {
    // Non-finite values become 0, as in FloatJson, so the field is still a number when it is read
    // back.
    j = std::isfinite(v) ? v : 0.0;
}
void ToJson(Json& j, const std::string& v, WriteContext&) {
    // The bytes are stored unchecked; invalid UTF-8 is replaced later, in DumpJson.
    j = v;
}

void ToJson(Json& j, const glm::vec2& v, WriteContext&) {
    j = Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}};
}
void ToJson(Json& j, const glm::vec3& v, WriteContext&) {
    j = Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}};
}
void ToJson(Json& j, const glm::vec4& v, WriteContext&) {
    j = Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}, {"w", FloatJson(v.w)}};
}
void ToJson(Json& j, const glm::quat& v, WriteContext&) {
    // Written as an object with four names, so reading it back takes the quaternion path and not
    // the one for Euler angles.
    j = Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}, {"w", FloatJson(v.w)}};
}
void ToJson(Json& j, const Color& v, WriteContext&) {
    // Written as floats and not as "#rrggbbaa", which has 256 steps per channel and cannot hold
    // values above 1.
    j = Json{{"r", FloatJson(v.r)}, {"g", FloatJson(v.g)}, {"b", FloatJson(v.b)}, {"a", FloatJson(v.a)}};
}

}  // namespace Platform
