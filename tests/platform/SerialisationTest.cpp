// One field list drives reading, writing and remapping: defaults, overwrites, wrong types, every kind
// of field, and the round trip.

#include "platform/AssetDatabase.h"
#include "platform/EngineTestSupport.h"
#include "platform/Json.h"
#include "platform/TemplateLibrary.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// The gap before 5 shows that the number itself is stored, not the position in the list.
enum class Mode : int32_t { First = 0, Second = 1, Fifth = 5 };
// The narrow underlying type makes a range check necessary: 300 does not fit in int8_t, and a
// plain cast would turn it into 44.
enum class Small : int8_t { Low = -1, High = 100 };

// Fields is a template over the visitor, so one body compiles against whatever walks the record.
// The defaults 1 and "in" matter to the tests: they are what an element shows where its JSON
// leaves a key out.
struct Inner {
    int32_t count = 1;
    std::string label = "in";
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("label", label);
    }
};

// Holds one member or more for each kind of field under test. The defaults are mostly not zero or
// empty, so a field that was wrongly cleared shows up. A new member must also be added to Fields,
// and to the key list in the writing test, which compares names and order exactly.
struct Everything {
    int32_t i32 = 1;
    int64_t i64 = 2;
    float f = 0.5f;
    bool b = true;
    std::string s = "text";
    Mode mode = Mode::Second;
    Small small = Small::High;
    glm::vec2 v2{1, 2};
    glm::vec3 v3{1, 2, 3};
    glm::vec4 v4{1, 2, 3, 4};
    // The glm constructor takes w first, so this is the identity rotation, while the JSON form
    // names its parts x, y, z and w.
    glm::quat q{1, 0, 0, 0};
    Color color{1, 0, 0, 1};
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    Gradient gradient;
    std::vector<int32_t> ints{1, 2};
    std::vector<std::string> names{"a"};
    std::vector<Inner> inners{Inner{}};
    Inner inner;

    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of the keys in the written text, and the first
        // argument is also the name quoted in warnings.
        v("i32", i32);
        v("i64", i64);
        v("f", f);
        v("b", b);
        v("s", s);
        v("mode", mode);
        v("small", small);
        v("v2", v2);
        v("v3", v3);
        v("v4", v4);
        v("q", q);
        v("color", color);
        v("curve", curve);
        v("gradient", gradient);
        v("ints", ints);
        v("names", names);
        v("inners", inners);
        v("inner", inner);
    }
};

// Everything has no equality operator, so tests compare two records by their written text, which
// covers each field named in Fields.
std::string Written(const Everything& e) {
    return WriteRecord(e);
}

TEST(Serialisation, MissingKeysKeepDefaultsAndUnknownKeysAreIgnoredQuietly) {
    TestSupport::LogCapture log;
    Everything read;
    ASSERT_TRUE(ReadRecord(read, R"({"unknown": 5, "alsoUnknown": {"x": [1]}})", "test"));
    EXPECT_EQ(Written(read), Written(Everything{}));
    // Not even a log line appears for an unknown key, so a misspelt key in a data file shows
    // itself just by the default staying in place.
    EXPECT_TRUE(log.lines.empty());
}

TEST(Serialisation, PresentKeysOverwriteEveryKindOfField) {
    Everything e;
    ASSERT_TRUE(ReadRecord(e, R"({
        "i32": -7, "i64": 9000000000, "f": 2.25, "b": false, "s": "changed", "mode": 5, "small": -1,
        "v2": {"x": 3, "y": 4}, "v3": {"x": 5, "y": 6, "z": 7}, "v4": {"x": 8, "y": 9, "z": 10, "w": 11},
        "q": {"x": 0, "y": 1, "z": 0, "w": 0}, "color": {"r": 0.5, "g": 0.25, "b": 0, "a": 0.75},
        "curve": {"keys": [{"time": 0, "value": 2}, {"time": 2, "value": 4, "inTangent": 1}]},
        "gradient": {"colorKeys": [{"color": {"r": 0, "g": 1, "b": 0, "a": 1}, "time": 0.5}],
                     "alphaKeys": [{"alpha": 0.5, "time": 1}]},
        "ints": [4, 5, 6], "names": [], "inners": [{"count": 3}, {"label": "two"}],
        "inner": {"count": 8, "label": "eight"}
    })",
                           "test"));
    EXPECT_EQ(e.i32, -7);
    // 9000000000 needs more than 32 bits, so a read that went through a 32-bit integer would fail
    // here.
    EXPECT_EQ(e.i64, 9000000000LL);
    EXPECT_EQ(e.f, 2.25f);
    EXPECT_FALSE(e.b);
    EXPECT_EQ(e.s, "changed");
    EXPECT_EQ(e.mode, Mode::Fifth);
    EXPECT_EQ(e.small, Small::Low);
    EXPECT_EQ(e.v2, glm::vec2(3, 4));
    EXPECT_EQ(e.v3, glm::vec3(5, 6, 7));
    EXPECT_EQ(e.v4, glm::vec4(8, 9, 10, 11));
    // In constructor order this is w 0, x 0, y 1, z 0, matching the named parts in the text.
    EXPECT_EQ(e.q, glm::quat(0, 0, 1, 0));
    EXPECT_EQ(e.color, Color(0.5f, 0.25f, 0.0f, 0.75f));
    ASSERT_EQ(e.curve.keys.size(), 2u);
    EXPECT_EQ(e.curve.keys[1].time, 2.0f);
    EXPECT_EQ(e.curve.keys[1].inTangent, 1.0f);
    EXPECT_EQ(e.curve.keys[1].outTangent, 0.0f) << "a missing key of a list element keeps its default";
    ASSERT_EQ(e.gradient.colorKeys.size(), 1u);
    EXPECT_EQ(e.gradient.colorKeys[0].color, Color(0, 1, 0, 1));
    ASSERT_EQ(e.gradient.alphaKeys.size(), 1u);
    EXPECT_EQ(e.gradient.alphaKeys[0].alpha, 0.5f);
    // A list is replaced and not appended to: the default 1, 2 is gone.
    EXPECT_EQ(e.ints, (std::vector<int32_t>{4, 5, 6}));
    // An empty list in the text clears the default "a", which is not the same as leaving the key
    // out.
    EXPECT_TRUE(e.names.empty());
    ASSERT_EQ(e.inners.size(), 2u);
    EXPECT_EQ(e.inners[0].count, 3);
    // List elements start from a fresh Inner, so {"count": 3} still has the label "in", and the
    // element after it still has the count 1.
    EXPECT_EQ(e.inners[0].label, "in");
    EXPECT_EQ(e.inners[1].count, 1);
    EXPECT_EQ(e.inners[1].label, "two");
    EXPECT_EQ(e.inner.count, 8);
    EXPECT_EQ(e.inner.label, "eight");
}

// The field is the name the warning must quote. For a fault inside a nested record that is the
// inner name: {"inner": {"count": "x"}} warns about count, not inner.
struct WrongCase {
    const char* json;
    const char* field;
};

TEST(Serialisation, AValueOfTheWrongTypeKeepsTheDefaultAndWarns) {
    // Conversions are strict: true is not an integer, 1 is not a bool, and 3.5 is refused for an
    // integer field, although the whole number 3.0 is accepted in another test. An all-zero
    // quaternion is refused as well, since it has no length to normalise and describes no
    // rotation.
    const WrongCase cases[] = {
        {R"({"i32": "seven"})", "i32"},
        {R"({"i32": 3.5})", "i32"},
        {R"({"i32": true})", "i32"},
        {R"({"i64": "7"})", "i64"},
        {R"({"i64": 1.5})", "i64"},
        {R"({"f": "fast"})", "f"},
        {R"({"f": null})", "f"},
        {R"({"b": 1})", "b"},
        {R"({"s": 5})", "s"},
        {R"({"mode": "Second"})", "mode"},
        {R"({"small": 300})", "small"},
        {R"({"v2": "up"})", "v2"},
        {R"({"v3": [1, 2]})", "v3"},
        {R"({"v3": {"x": "one"}})", "v3"},
        {R"({"v4": [1, 2, 3, "4"]})", "v4"},
        {R"({"q": {"x": 0, "y": 0, "z": 0, "w": 0}})", "q"},
        {R"({"color": "#GG0000"})", "color"},
        {R"({"color": "red"})", "color"},
        {R"({"curve": 3})", "curve"},
        {R"({"ints": 4})", "ints"},
        {R"({"inners": {"count": 1}})", "inners"},
        {R"({"inner": [1]})", "inner"},
        {R"({"inner": {"count": "x"}})", "count"},
    };
    const std::string defaults = Written(Everything{});
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture and a new record for each case keep the warning count and the defaults
        // free of what earlier cases did.
        TestSupport::LogCapture log;
        Everything e;
        // A refused field does not make the read fail. False is returned for text that cannot be
        // read as an object at all.
        ASSERT_TRUE(ReadRecord(e, c.json, "file.json"));
        EXPECT_EQ(Written(e), defaults);
        // Exactly one warning, so a fault inside a nested record must not be reported a second
        // time by the record around it.
        ASSERT_EQ(log.Count(LogKind::Warning), 1u);
        EXPECT_TRUE(log.Contains(std::string("'") + c.field + "'"));
        EXPECT_TRUE(log.Contains("file.json"));
    }
}

// Both the written text and the warning are matched as fragments, so a case names just the part it
// is about.
struct EdgeCase {
    const char* json;
    const char* written;  // what the field is written as afterwards
    const char* warning;  // a part of the one warning
};

TEST(Serialisation, NumbersPastTheFieldsRangeStopAtItsLimitAndBadListElementsAreLeftOut) {
    // A number of the right kind but too large is clamped, while a value of the wrong kind keeps
    // the default. 9223372036854775808 is one past the int64 maximum, and 18446744073709551615
    // cast to signed would become -1 instead of the limit. In lists, a bad element is dropped and
    // the later ones move up: [1, "two", 3] becomes [1, 3].
    const EdgeCase cases[] = {
        {R"({"i32": 5000000000})", R"("i32":2147483647)", "outside what it holds; using 2147483647"},
        {R"({"i32": -5000000000})", R"("i32":-2147483648)", "using -2147483648"},
        {R"({"i64": 9223372036854775808})", R"("i64":9223372036854775807)", "using 9223372036854775807"},
        {R"({"i64": 18446744073709551615})", R"("i64":9223372036854775807)", "using 9223372036854775807"},
        {R"({"i64": -1e30})", R"("i64":-9223372036854775808)", "using -9223372036854775808"},
        {R"({"f": 1e308})", R"("f":3.4028235e+38)", "'f': 1e+308 is outside"},
        {R"({"f": -1e39})", R"("f":-3.4028235e+38)", "'f'"},
        {R"({"ints": [1, "two", 3]})", R"("ints":[1,3])",
         "list element 1 is a text that does not fit; left out"},
        {R"({"names": [7, "b"]})", R"("names":["b"])", "list element 0 is an integer"},
        {R"({"inners": [{"count": 4}, [], {"label": "z"}]})",
         R"("inners":[{"count":4,"label":"in"},{"count":1,"label":"z"}])", "list element 1 is a list"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.json);
        TestSupport::LogCapture log;
        Everything e;
        // The optional last argument of ReadRecord collects the warnings for the caller, in
        // addition to the log line.
        std::vector<std::string> warnings;
        ASSERT_TRUE(ReadRecord(e, c.json, "file.json", &warnings));
        // The record starts from defaults, so the fragment must come from this case's one key; the
        // whole text is printed when it is not found.
        EXPECT_NE(Written(e).find(c.written), std::string::npos) << Written(e);
        EXPECT_EQ(log.Count(LogKind::Warning), 1u);
        EXPECT_TRUE(log.Contains(c.warning, LogKind::Warning));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("file.json"), std::string::npos);
    }
}

TEST(Serialisation, ANestingPastTheLimitIsRefusedBeforeAnythingWalksIt) {
    // A depth of 3 gives "[[[]]]", which is valid JSON, so depth is the one reason such text can
    // be refused.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    bool ok = true;
    std::string problem;
    // The limit itself is still allowed; refusal starts above it.
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth), &ok, &problem).is_array());
    EXPECT_TRUE(ok);
    // Walking 90000 levels by recursion could exhaust the stack. A refusal shows in three places:
    // the discarded value, the ok flag and the problem text.
    EXPECT_TRUE(ParseJson(nested(90000), &ok, &problem).is_discarded());
    EXPECT_FALSE(ok);
    EXPECT_NE(problem.find("nests deeper than 256 levels"), std::string::npos);
    // Brackets inside texts, escaped quotes included, do not count.
    const std::string inText = "{\"a\":\"" + std::string(1000, '[') + "\\\"{{{\"}";
    // The real depth is one object. Counting the 1000 brackets inside the text would put it past
    // the limit of 256.
    EXPECT_TRUE(JsonDepthWithin(inText));
    EXPECT_TRUE(ParseJson(inText, &ok).is_object());
    Everything e;
    // Reading a record goes through the same depth limit, and here it fails as a whole instead of
    // skipping the one field.
    EXPECT_FALSE(ReadRecord(e, "{\"inner\":" + nested(5000) + "}", "deep.json"));
}

TEST(Serialisation, OneBadFieldDoesNotStopTheOthers) {
    TestSupport::LogCapture log;
    Everything e;
    // The bad value belongs to the first field in the list, so a reader that stopped at it would
    // leave s and f at their defaults. The integer 4 is accepted for a float field.
    ASSERT_TRUE(ReadRecord(e, R"({"i32": "bad", "s": "kept", "f": 4})", "test"));
    EXPECT_EQ(e.i32, 1);
    EXPECT_EQ(e.s, "kept");
    EXPECT_EQ(e.f, 4.0f);
}

TEST(Serialisation, NotAnObjectIsRefusedWithoutTouchingTheRecord) {
    // Covers empty text, a list, an object cut off in the middle, a number and null. The number
    // and null are valid JSON, yet a record can be read from an object alone.
    for (const char* text : {"", "[1, 2]", "{\"i32\": ", "42", "null"}) {
        SCOPED_TRACE(text);
        Everything e;
        // 99 is not the default, so the check below tells an untouched record from one that was
        // reset to 1.
        e.i32 = 99;
        EXPECT_FALSE(ReadRecord(e, text, "test"));
        EXPECT_EQ(e.i32, 99);
    }
}

TEST(Serialisation, OtherAcceptedForms) {
    Everything e;
    // 3.0, 12.0 and the list element 2.0 are written as floats but are whole numbers, so integer
    // fields take them.
    ASSERT_TRUE(ReadRecord(e, R"({"i32": 3.0, "i64": 12.0, "f": 3, "v3": [1, 2, 3], "v2": {"y": 9},
        "q": [0, 90, 0], "color": "#FF000080", "ints": [2.0]})",
                           "test"));
    EXPECT_EQ(e.i32, 3);
    EXPECT_EQ(e.i64, 12);
    EXPECT_EQ(e.f, 3.0f);
    EXPECT_EQ(e.v3, glm::vec3(1, 2, 3));
    // The default is (1, 2) and the text gives y alone, so x stays 1.
    EXPECT_EQ(e.v2, glm::vec2(1, 9)) << "a missing component keeps its value";
    // Turning (0, 0, -1) by 90 degrees about y gives (-1, 0, 0). Reading the 90 as radians would
    // give an x of about -0.89 and fail the check.
    const glm::vec3 turned = e.q * glm::vec3(0, 0, -1);
    EXPECT_NEAR(turned.x, -1.0f, 1e-5f) << "a three-number rotation is Euler degrees";
    EXPECT_NEAR(e.color.r, 1.0f, 1e-6f);
    // The last two hex digits are the alpha: 80 is 128, so alpha is 128/255, about 0.502.
    EXPECT_NEAR(e.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e.ints, (std::vector<int32_t>{2}));
    Everything f;
    ASSERT_TRUE(ReadRecord(f, R"({"color": [0, 0.5, 1], "i64": -9007199254740993})", "test"));
    // With three numbers the alpha is filled in as 1.
    EXPECT_EQ(f.color, Color(0, 0.5f, 1, 1));
    // This is one past 2 to the power 53 in size, which a double cannot hold; passing through one
    // would give -9007199254740992.
    EXPECT_EQ(f.i64, -9007199254740993LL);
}

TEST(Serialisation, WritingIsCompactAndInFieldOrder) {
    EXPECT_EQ(WriteRecord(Inner{}), R"({"count":1,"label":"in"})");
    Everything e;
    e.f = 1.1f;
    e.mode = Mode::Fifth;
    const std::string text = WriteRecord(e);
    // None of the record's own texts has a space or a line break, so one found here could come
    // just from formatting.
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 1.1f widened to double is about 1.10000002, so writing the double's digits would fail this.
    EXPECT_NE(text.find(R"("f":1.1,)"), std::string::npos) << "floats are written as their shortest text";
    EXPECT_NE(text.find(R"("mode":5,)"), std::string::npos) << "enums are written as integers";
    const Json parsed = Json::parse(text);
    std::vector<std::string> keys;
    // Collecting keys by iteration proves the order just because Json keeps keys as they stand in
    // the text. A type that sorted them would start with "b" instead of "i32".
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"i32", "i64", "f", "b", "s", "mode", "small", "v2", "v3", "v4", "q",
                                        "color", "curve", "gradient", "ints", "names", "inners", "inner"}));
    // Whole floats keep their ".0", so they read back as floating-point numbers.
    EXPECT_EQ(parsed["v3"].dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(parsed["color"].dump(), R"({"r":1.0,"g":0.0,"b":0.0,"a":1.0})");
}

TEST(Serialisation, RoundTripGivesBackEveryValue) {
    Everything e;
    e.i32 = -123456;
    // -1099511627776 lies outside the 32-bit range.
    e.i64 = -(1LL << 40);
    e.f = 0.1f;
    e.b = false;
    e.s = "quote \" and unicode \xC3\xA9";
    e.mode = Mode::First;
    e.small = Small::Low;
    e.v2 = {0.3f, -0.7f};
    // Very small and very large floats in one vector: 3.4e38 is just below the float maximum, so
    // it must not be clamped or lose digits.
    e.v3 = {1e-7f, 3.4e38f, -2.5f};
    e.v4 = {0.1f, 0.2f, 0.3f, 0.4f};
    // Normalised so that the dot product further down is 1 when both quaternions are the same
    // rotation.
    e.q = glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, -0.2f));
    e.color = {0.1f, 0.2f, 0.3f, 0.4f};
    e.curve = AnimationCurve::EaseInOut(0, 1, 2, 3);
    e.gradient.colorKeys = {{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}};
    // The default is 1, 2, so an empty list has to be written out; if it were skipped, reading
    // would bring the default back.
    e.ints = {};
    e.names = {"x", "", "z"};
    e.inners = {Inner{5, "five"}, Inner{6, "six"}};
    e.inner = Inner{7, "seven"};
    const std::string first = WriteRecord(e);
    Everything back;
    ASSERT_TRUE(ReadRecord(back, first, "test"));
    // Equal text covers each listed field. The checks after it compare the values themselves,
    // because a value lost in the same way on both writes would still give equal text.
    EXPECT_EQ(WriteRecord(back), first);
    EXPECT_EQ(back.f, e.f);
    EXPECT_EQ(back.v3, e.v3);
    EXPECT_EQ(back.s, e.s);
    EXPECT_NEAR(glm::dot(back.q, e.q), 1.0f, 1e-6f);
    EXPECT_EQ(back.ints, e.ints);
    EXPECT_EQ(back.inners[1].label, "six");
    EXPECT_FLOAT_EQ(back.curve.Evaluate(1.0f), e.curve.Evaluate(1.0f));
}

TEST(Serialisation, BadTextNeverBreaksWriting) {
    Everything e;
    // The bytes FF and FE never occur in valid UTF-8. The test asks just that the written text
    // parses again, not what takes their place.
    e.s = "broken \xFF\xFE utf-8";
    const std::string text = WriteRecord(e);
    bool ok = false;
    ParseJson(text, &ok);
    EXPECT_TRUE(ok);
}

// --- References ----------------------------------------------------------------------------------

class TestAsset : public SettingsAsset {
public:
    int32_t level = 0;
    // Refers to its own type, so two assets can name each other in a cycle.
    Ref<TestAsset> next;
    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("next", next);
    }
};

// Holds both kinds of reference next to each other because copying treats them differently: a Ref
// into the copied tree is moved to the copy's own object, while a TemplateRef stays on the
// template. The list shows that references inside containers are handled too.
class RefHolder : public ObjectBehaviour {
public:
    Ref<GameObject> target;
    Ref<Marker> marker;
    Ref<TestAsset> asset;
    TemplateRef<> shape;
    TemplateRef<Marker> shapeMarker;
    std::vector<Ref<GameObject>> list;
    Inner inner;
    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("marker", marker);
        v("asset", asset);
        v("shape", shape);
        v("shapeMarker", shapeMarker);
        v("list", list);
        v("inner", inner);
    }
};

// Writes object paths relative to the scene's roots, as a scene writer would.
class PathContext final : public WriteContext {
public:
    // Climbs from the object to its root and puts each parent's name in front: Member becomes
    // "Gang/Member". Siblings with the same name get the same path, so names must be unique among
    // siblings for a path to lead back to the right object.
    std::string PathOf(const GameObject& object) const override {
        std::string path = object.Name();
        for (const Transform* t = object.GetTransform()->Parent(); t; t = t->Parent())
            path = t->Name() + "/" + path;
        return path;
    }
};

class References : public EngineFixture {
protected:
    References() {
        // The type names must match the "type" strings in the JSON below. The registry is global
        // and this constructor runs for each test, so registering the same name again has to work,
        // while the asset and the template are made anew in each test's world.
        TypeRegistry::Global().AddComponent<RefHolder>("TestRefHolder");
        TypeRegistry::Global().AddAsset<TestAsset>("TestAsset");
        world.Assets().Create<TestAsset>("Tuning")->level = 3;
        world.Templates().Register(
            "Shape", Json::parse(R"({"name": "Shape", "components": [{"type": "TestMarker", "value": 4}]})"));
    }
};

TEST_F(References, ReadByPathNameAndTemplateNameAndWrittenBack) {
    TestSupport::LogCapture log;
    world.Scenes().RegisterScene("Refs", Json::parse(R"({"objects": [
        {"name": "Holder", "components": [{"type": "TestRefHolder",
            "target": "Gang/Member", "marker": "Gang", "asset": "Tuning", "shape": "Shape",
            "shapeMarker": "Shape", "list": ["Gang", "Later", null]}]},
        {"name": "Gang", "components": [{"type": "TestMarker", "value": 2}],
         "children": [{"name": "Member"}]},
        {"name": "Later"}
    ]})"));
    // Holder comes before the objects it names, so its paths cannot be settled until the rest of
    // the scene's objects have been built.
    ASSERT_NE(world.Scenes().LoadScene("Refs"), nullptr);
    auto* holder = world.FindObjectByName("Holder")->GetComponent<RefHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.Get(), world.FindObjectByName("Member")) << "paths may point forwards";
    // The text names an object, and the reference ends up on the Marker component of that object.
    ASSERT_TRUE(holder->marker);
    EXPECT_EQ(holder->marker->value, 2);
    ASSERT_TRUE(holder->asset);
    EXPECT_EQ(holder->asset->level, 3);
    EXPECT_EQ(holder->shape.Get(), world.Templates().Get("Shape"));
    ASSERT_NE(holder->shapeMarker.Get(), nullptr);
    EXPECT_EQ(holder->shapeMarker.Get()->value, 4);
    ASSERT_EQ(holder->list.size(), 3u);
    EXPECT_EQ(holder->list[1].Get(), world.FindObjectByName("Later"));
    // A null in the list keeps its place as an empty reference, so the size stays 3; values of the
    // wrong type are left out instead.
    EXPECT_FALSE(holder->list[2]);
    EXPECT_TRUE(log.lines.empty());

    PathContext paths;
    // A component reference is written as the path of the object that owns it, so marker gives
    // "Gang" and the text has the same form that was read.
    const Json written = WriteFields(*holder, paths);
    EXPECT_EQ(
        DumpJson(written),
        R"({"target":"Gang/Member","marker":"Gang","asset":"Tuning","shape":"Shape","shapeMarker":"Shape",)"
        R"("list":["Gang","Later",null],"inner":{"count":1,"label":"in"}})");
    // No frame is run before the list is written again, so the reference must go empty at once.
    // Its place in the list is kept as null.
    world.Destroy(world.FindObjectByName("Later"));
    EXPECT_EQ(DumpJson(WriteFields(*holder, paths)["list"]), R"(["Gang",null,null])")
        << "a destroyed target is written as none";
}

TEST_F(References, UnresolvedOrWrongTypedReferencesWarnAndStayEmpty) {
    TestSupport::LogCapture log;
    world.Scenes().RegisterScene("Refs", Json::parse(R"({"objects": [
        {"name": "Holder", "components": [{"type": "TestRefHolder",
            "target": "Nowhere/Child", "marker": "Plain", "asset": "NoSuchAsset", "shape": "NoSuchTemplate",
            "list": 5}]},
        {"name": "Plain"}
    ]})"));
    // Bad references do not stop the load: the scene and the holder still exist, and each problem
    // affects its own field alone.
    ASSERT_NE(world.Scenes().LoadScene("Refs"), nullptr);
    auto* holder = world.FindObjectByName("Holder")->GetComponent<RefHolder>();
    ASSERT_NE(holder, nullptr);
    // The cases differ: a path that leads nowhere, an object without the component, an unknown
    // asset, an unknown template, and a number where a list belongs.
    EXPECT_FALSE(holder->target);
    EXPECT_FALSE(holder->marker) << "an object without the component gives an empty reference";
    EXPECT_FALSE(holder->asset);
    EXPECT_FALSE(holder->shape);
    EXPECT_TRUE(holder->list.empty());
    EXPECT_TRUE(log.Contains("Nowhere/Child", LogKind::Warning));
    EXPECT_TRUE(log.Contains("NoSuchAsset", LogKind::Warning));
    EXPECT_TRUE(log.Contains("NoSuchTemplate"));
    EXPECT_TRUE(log.Contains("'list'", LogKind::Warning));
}

TEST_F(References, CopiesRemapReferencesInListsAndKeepOutsideOnes) {
    world.Templates().Register("Rack", Json::parse(R"({"name": "Rack",
        "components": [{"type": "TestRefHolder", "target": "Rack/Slot", "marker": "Rack/Slot",
                        "asset": "Tuning", "shape": "Shape", "list": ["Rack", "Rack/Slot"]}],
        "children": [{"name": "Slot", "components": [{"type": "TestMarker", "value": 8}]}]})"));
    // Paths inside a template start with the root's own name, so "Rack/Slot" is the template's
    // child and "Rack" the template itself.
    GameObject* rack = world.Templates().Get("Rack");
    ASSERT_NE(rack, nullptr);
    GameObject* outside = world.CreateObject("Outside");
    // Added to the template after it was built, so the list now mixes two objects inside the tree
    // with one outside it.
    rack->GetComponent<RefHolder>()->list.push_back(Ref<GameObject>(outside));
    GameObject* copy = world.Instantiate(*rack);
    auto* holder = copy->GetComponent<RefHolder>();
    GameObject* slot = copy->GetTransform()->Find("Slot")->GetGameObject();
    EXPECT_EQ(holder->target.Get(), slot);
    // A component reference moves as well: it must be the Marker on the copy's Slot, not the one
    // on the template's.
    EXPECT_EQ(holder->marker.Get(), slot->GetComponent<Marker>());
    ASSERT_EQ(holder->list.size(), 3u);
    EXPECT_EQ(holder->list[0].Get(), copy);
    EXPECT_EQ(holder->list[1].Get(), slot);
    EXPECT_EQ(holder->list[2].Get(), outside) << "references outside the copied tree stay";
    EXPECT_EQ(holder->asset->level, 3);
    EXPECT_EQ(holder->shape.Get(), world.Templates().Get("Shape"))
        << "template references stay on the template";
    // The template keeps pointing at its own objects.
    EXPECT_EQ(rack->GetComponent<RefHolder>()->target.Get(),
              rack->GetTransform()->Find("Slot")->GetGameObject());
}

TEST_F(References, AssetsNameEachOtherWhateverTheirOrder) {
    TestAsset* a = world.Assets().Create<TestAsset>("A");
    TestAsset* b = world.Assets().Create<TestAsset>("B");
    ReadContext ctx;
    // Both assets exist before either is read, so each name can be found although the two form a
    // cycle.
    ReadFields(*a, Json::parse(R"({"level": 1, "next": "B"})"), ctx);
    ReadFields(*b, Json::parse(R"({"level": 2, "next": "A"})"), ctx);
    EXPECT_EQ(a->next.Get(), b);
    EXPECT_EQ(b->next.Get(), a);
    // Assets are written by name, so the plain context is enough here, without the object paths
    // that PathContext supplies.
    WriteContext plain;
    // The other asset appears as its name and not as a nested record, which keeps the cycle from
    // being followed without end.
    EXPECT_EQ(DumpJson(WriteFields(*a, plain)), R"({"level":1,"next":"B"})");
}

}  // namespace
