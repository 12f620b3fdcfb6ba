/*
 * Checks the text that analytics events turn into and how that text reaches a file. One helper
 * reports a fixed series of five events through the AnalyticsService interface, so the in-memory
 * recorder and the file writer are both held to the same expected lines. The file tests then read
 * the log back from disk to check appending across instances and the counting of events that could
 * not be written.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The order and arguments here must match kOneOfEachLines entry by entry, since the tests compare
// by index.
void ReportOneOfEach(AnalyticsService& analytics) {
    analytics.LevelStarted(3);
    analytics.LevelCompleted(3);
    analytics.LevelFailed(4);
    analytics.CustomEvent("btn_taptoplay_tapped", 1);
    analytics.Transaction("ingame_coin", 2, -10, 250, "Collectable");
}

// Compared as exact text, so key order and the absence of spaces are part of the format.
// Zero-based entry 3 shows that "level" precedes "name" even though CustomEvent takes the name
// first.
const std::vector<std::string> kOneOfEachLines = {
    R"({"event":"level_started","level":3})",
    R"({"event":"level_completed","level":3})",
    R"({"event":"level_failed","level":4})",
    R"({"event":"custom","level":1,"name":"btn_taptoplay_tapped"})",
    R"({"event":"transaction","level":2,"currency":"ingame_coin","amount":-10,"balance":250,"source":"Collectable"})",
};

}  // namespace

TEST(Analytics, EachKindHasItsCompactLine) {
    RecordingAnalytics recorder;
    ReportOneOfEach(recorder);
    // Stops the test on a mismatch, because the loop below indexes both lists up to the expected
    // size.
    ASSERT_EQ(recorder.events.size(), kOneOfEachLines.size());
    for (size_t i = 0; i < kOneOfEachLines.size(); ++i)
        EXPECT_EQ(recorder.events[i].ToJsonLine(), kOneOfEachLines[i]);
    EXPECT_EQ(recorder.OfKind(AnalyticsEventKind::Transaction).size(), 1u);
}

TEST(Analytics, ParamsAreWrittenWhenPresentAndASetKeyIsReplaced) {
    RecordingAnalytics recorder;
    AnalyticsParams params;
    params.Set("test", 1).Set("where", "shop").Set("test", 2);
    recorder.CustomEvent("rw_upgrade_Power", 5, params);
    EXPECT_EQ(recorder.events.at(0).ToJsonLine(),
              R"({"event":"custom","level":5,"name":"rw_upgrade_Power","params":{"test":2,"where":"shop"}})");
}

TEST(Analytics, BadUtf8InANameDoesNotLoseTheEvent) {
    RecordingAnalytics recorder;
    // The byte 0xFF never occurs in valid UTF-8. The escape ends at the underscore, which is not a
    // hex digit.
    recorder.CustomEvent(std::string("btn_\xff_tapped"), 1);
    const std::string line = recorder.events.at(0).ToJsonLine();
    EXPECT_NE(line.find("\"event\":\"custom\""), std::string::npos);
}

TEST(JsonLinesAnalytics, AppendsOneLinePerEventAcrossRuns) {
    TestSupport::TempFolder temp;
    // The "sub" folder does not exist yet, so the service has to create it.
    const std::string path = temp / "sub/analytics.jsonl";
    {
        JsonLinesAnalytics analytics(path);
        ReportOneOfEach(analytics);
        // Each line is on disk as soon as it is reported.
        EXPECT_EQ(ReadLines(path), kOneOfEachLines);
    }
    {
        // A second instance on the same path stands for a later run. It must append, not truncate:
        // 5 lines plus 1 gives 6.
        JsonLinesAnalytics analytics(path);
        analytics.LevelStarted(9);
    }
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), kOneOfEachLines.size() + 1);
    EXPECT_EQ(lines.back(), R"({"event":"level_started","level":9})");
}

TEST(JsonLinesAnalytics, UnwritableFileDropsEventsWithOneWarning) {
    TestSupport::TempFolder temp;
    std::filesystem::create_directory(temp / "analytics.jsonl");  // a folder where the file should be
    // Capturing starts before the service is built, so a warning is counted whether it comes from
    // opening the file or from the first event.
    TestSupport::LogCapture log;
    JsonLinesAnalytics analytics(temp / "analytics.jsonl");
    analytics.LevelStarted(1);
    analytics.LevelFailed(1);
    EXPECT_EQ(analytics.DroppedCount(), 2);
    EXPECT_EQ(log.Count(LogKind::Warning), 1u);
}
