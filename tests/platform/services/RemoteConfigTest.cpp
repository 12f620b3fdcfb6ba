/*
 * Checks how remote configuration values are looked up, parsed from JSON text and loaded from
 * files. Each top-level key becomes one text value, and a lookup falls back to the caller's
 * default when the key is absent. Input that cannot be used yields an empty configuration, so
 * callers receive their defaults and loading still returns an object. The log capture separates
 * the silent case, where no file was asked for, from those that warn.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/services/RemoteConfigService.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {
// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete on return. Binary mode keeps the bytes as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

TEST(StaticRemoteConfig, ServesConfiguredValuesElseTheDefault) {
    StaticRemoteConfig config(std::map<std::string, std::string>{{"Parameters", "{\"m_SavePeriod\":30}"}});
    EXPECT_EQ(config.GetValue("Parameters", "local"), "{\"m_SavePeriod\":30}");
    EXPECT_EQ(config.GetValue("LevelOrder", "local"), "local");
    // An empty configured value is still a configured value: the caller decides what it means.
    config.Set("LevelOrder", "");
    EXPECT_EQ(config.GetValue("LevelOrder", "local"), "");
}

TEST(StaticRemoteConfig, ReadsObjectsAsCompactTextAndStringsAsTheyStand) {
    TestSupport::LogCapture log;
    // Covers each treatment of a value: an object is written out again without spaces, a string
    // only has its escapes undone, and a number is refused. That is why the space after the colon
    // survives in LevelOrder but not in Parameters.
    const StaticRemoteConfig config = StaticRemoteConfig::FromJsonText(R"({
        "Parameters": { "m_SavePeriod": 30, "m_IsDebug": true },
        "LevelOrder": "{\"m_LevelList\": [\"L1\"]}",
        "Incremental": "not json at all",
        "Broken": 42
    })",
                                                                       "test.json");
    EXPECT_EQ(config.GetValue("Parameters", ""), R"({"m_SavePeriod":30,"m_IsDebug":true})");
    EXPECT_EQ(config.GetValue("LevelOrder", ""), R"({"m_LevelList": ["L1"]})");
    // The transport does not judge a text; the record that reads it does.
    EXPECT_EQ(config.GetValue("Incremental", ""), "not json at all");
    // A refused entry costs only its own key. The other three are still served, and the single
    // warning names the key.
    EXPECT_FALSE(config.Has("Broken"));
    EXPECT_EQ(log.Count(LogKind::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"Broken\"", LogKind::Warning));
}

TEST(StaticRemoteConfig, UnusableFileTextGivesTheDefaults) {
    // The first two texts are not complete JSON. The other three are valid JSON whose top level is
    // not an object, and they must end the same way.
    const char* texts[] = {"", "{", "[1,2]", "\"Parameters\"", "null"};
    for (const char* text : texts) {
        TestSupport::LogCapture log;
        const StaticRemoteConfig config = StaticRemoteConfig::FromJsonText(text, "bad.json");
        EXPECT_EQ(config.Size(), 0u) << text;
        EXPECT_TRUE(log.Contains("bad.json is not a JSON object", LogKind::Warning)) << text;
    }
}

TEST(StaticRemoteConfig, AFileNestedPastTheLimitIsIgnoredWithAWarning) {
    // Builds 90,001 nested levels. The inner braces have no keys, so the text is also invalid
    // JSON, yet the expected warning is about depth: the limit has to be noticed before the
    // grammar error is reported.
    const std::string deep = R"({"Parameters":)" + std::string(90000, '{') + std::string(90000, '}') + "}";
    TestSupport::LogCapture log;
    const StaticRemoteConfig config = StaticRemoteConfig::FromJsonText(deep, "deep.json");
    EXPECT_EQ(config.Size(), 0u);
    EXPECT_TRUE(log.Contains("deep.json nests deeper than 256 levels; using the defaults", LogKind::Warning));
}

TEST(LoadRemoteConfig, PrefersTheGivenFileThenTheDataFolder) {
    TestSupport::TempFolder temp;
    WriteFile(temp / "remote_config.json", R"({"LevelOrder": {"m_LevelList": ["FromFolder"]}})");
    WriteFile(temp / "given.json", R"({"LevelOrder": {"m_LevelList": ["Given"]}})");

    // The folder holds its own remote_config.json at this point, so the result shows that the
    // given path takes precedence.
    auto given = LoadRemoteConfig(temp / "given.json", temp.Path());
    EXPECT_EQ(given->GetValue("LevelOrder", ""), R"({"m_LevelList":["Given"]})");

    // An empty path means that no file was given, which leaves the folder's remote_config.json.
    auto fromFolder = LoadRemoteConfig("", temp.Path());
    EXPECT_EQ(fromFolder->GetValue("LevelOrder", ""), R"({"m_LevelList":["FromFolder"]})");
}

TEST(LoadRemoteConfig, MissingFilesGiveTheDefaults) {
    TestSupport::TempFolder temp;
    {
        TestSupport::LogCapture log;
        auto none = LoadRemoteConfig("", temp.Path());
        EXPECT_EQ(none->Size(), 0u);
        EXPECT_EQ(log.Count(LogKind::Warning), 0u);  // running without one is normal
    }
    {
        TestSupport::LogCapture log;
        // A path that was asked for but cannot be read deserves a warning, unlike the silent case
        // above.
        auto missing = LoadRemoteConfig(temp / "nope.json", temp.Path());
        EXPECT_EQ(missing->Size(), 0u);
        EXPECT_TRUE(log.Contains("cannot read", LogKind::Warning));
    }
    {
        WriteFile(temp / "broken.json", "{\"Parameters\": {");
        TestSupport::LogCapture log;
        auto broken = LoadRemoteConfig(temp / "broken.json", temp.Path());
        EXPECT_EQ(broken->Size(), 0u);
        EXPECT_TRUE(log.Contains("is not a JSON object", LogKind::Warning));
    }
}
