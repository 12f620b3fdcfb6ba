// Whole headless runs recorded with the stand-in player and played back without it: the replay must
// write the same report and the same save file, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Options.h"
#include "app/RunFolder.h"
#include "platform/services/TempFolder.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

using RunFolder::ReadAll;
using RunFolder::WriteAll;

// Prepares two sets of options that meet in one recording file: the first run writes it, the
// second plays it back into a data folder of its own. Tests change the options they care about and
// then call Run, the recorded run first, since the replay has nothing to read before that.
class ReplayRun : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "recorded");
        fs::create_directories(folder / "replayed");
        recording = folder / "run.jsonl";

        record.headless = true;
        record.autoplay = true;
        record.levels = 3;
        record.frames = 20000;  // a safety net
        record.seed = 23;
        record.seedGiven = true;
        record.dataDir = (folder / "recorded").string();
        record.reportFile = (folder / "recorded" / "report.json").string();
        record.recordFile = recording.string();

        // No seed, level count or autoplay is set here. The replay has to take what it needs from
        // the recording, so equal results show that the file is complete.
        replay.headless = true;
        replay.replayFile = recording.string();
        replay.dataDir = (folder / "replayed").string();
        replay.reportFile = (folder / "replayed" / "report.json").string();
    }

    static Gangrun::RunSummary Run(const Gangrun::Options& options) {
        return Gangrun::RunGame(options, GR_CONTENT_DIR);
    }

    // Parses the file line by line, without the game's own parser, so the tests see what was
    // really written. A line that is not JSON throws and fails the test; a missing file gives an
    // empty list.
    std::vector<nlohmann::json> RecordingLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(recording);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Must stay above the folder path: members are initialised in the order of their declaration,
    // and the path is taken from this object.
    TestSupport::TempFolder temp;  // removed with the fixture
    fs::path folder = temp.Path();
    fs::path recording;
    Gangrun::Options record;
    Gangrun::Options replay;
};

TEST_F(ReplayRun, AReplayWritesTheSameReportAndSave) {
    const Gangrun::RunSummary recorded = Run(record);
    ASSERT_EQ(recorded.exitCode, Gangrun::kExitOk);
    ASSERT_EQ(recorded.levelsEnded, 3);

    // Starts after the recorded run, so it holds the messages of the replay alone.
    TestSupport::LogCapture log;
    const Gangrun::RunSummary replayed = Run(replay);
    ASSERT_EQ(replayed.exitCode, Gangrun::kExitOk);
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.levelsEnded, 3);
    EXPECT_FALSE(log.Contains("no longer follows the recording"));

    const std::string report = ReadAll(folder / "recorded" / "report.json");
    const std::string save = ReadAll(folder / "recorded" / "data.json");
    // A missing file reads as empty text, and two missing files would compare equal. These checks
    // keep the comparisons below from passing on nothing.
    ASSERT_FALSE(report.empty());
    ASSERT_FALSE(save.empty());
    EXPECT_EQ(ReadAll(folder / "replayed" / "report.json"), report);
    EXPECT_EQ(ReadAll(folder / "replayed" / "data.json"), save);
    // The run bought upgrades and moved on, so the equal saves say something.
    const nlohmann::json data = nlohmann::json::parse(save);
    EXPECT_GT(data["m_CurrentLevelIndex"].get<int>() + data["m_Currencies"]["m_Coin"]["m_Value"].get<int>(),
              0);
}

TEST_F(ReplayRun, TheRecordingHoldsTheHeaderAndTheSteeringFinger) {
    ASSERT_EQ(Run(record).exitCode, Gangrun::kExitOk);
    const std::vector<nlohmann::json> lines = RecordingLines();
    // A header, at least one event and the end line.
    ASSERT_GE(lines.size(), 3u);
    const nlohmann::json& header = lines.front();
    EXPECT_EQ(header["format"], "gangrun-recording");
    EXPECT_EQ(header["version"], 1);
    EXPECT_EQ(header["seed"], 23);
    EXPECT_FLOAT_EQ(header["frame_time"].get<float>(), 1.0f / 60.0f);
    EXPECT_EQ(header["autoplay"], true);
    EXPECT_EQ(header["levels"], 3);
    EXPECT_TRUE(header["start_save"].is_null());  // a fresh data folder
    ASSERT_TRUE(lines.back().contains("end"));

    std::map<std::string, int> touches;
    int64_t lastFrame = 0;
    // Walks the events alone, leaving out the header at 0 and the end line. Writing i + 1 on the
    // left avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        // Several events may share a frame, so the number may stay the same but must not fall; the
        // parser refuses a recording where it does.
        EXPECT_GE(line["f"].get<int64_t>(), lastFrame) << line;
        lastFrame = line["f"].get<int64_t>();
        if (line.contains("touch")) ++touches[line["touch"].get<std::string>()];
        EXPECT_FALSE(line.contains("dt")) << "a headless run keeps its frame time: " << line;
    }
    EXPECT_GE(lines.back()["end"].get<int64_t>(), lastFrame);
    // Each level is played with a finger held down and dragged; every finger that went down came up,
    // but for one still held when the run stopped.
    EXPECT_GE(touches["down"], 3);
    // With three fingers down, two or three may have come up: the run can stop while the last one
    // is held.
    EXPECT_GE(touches["up"], touches["down"] - 1);
    EXPECT_LE(touches["up"], touches["down"]);
    // More than 90 moves in all, an average above 30 a level, so the finger was really dragged and
    // not just put down.
    EXPECT_GT(touches["move"], 3 * 30);
}

// The counterpart of the equal replay above: without the recorded touches the result has to
// differ, so those touches are what makes a replay match.
TEST_F(ReplayRun, AReplayWithoutTheRecordedPlayerGoesItsOwnWay) {
    ASSERT_EQ(Run(record).exitCode, Gangrun::kExitOk);
    // The header and the end alone: nobody touches the screen or releases a wait, so the game never
    // gets through its first level in the recorded frames.
    const std::vector<nlohmann::json> lines = RecordingLines();
    WriteAll(recording, lines.front().dump() + "\n" + lines.back().dump() + "\n");
    const Gangrun::RunSummary summary = Run(replay);
    ASSERT_EQ(summary.exitCode, Gangrun::kExitOk);
    EXPECT_EQ(summary.levelsEnded, 0);
    EXPECT_NE(ReadAll(folder / "replayed" / "report.json"), ReadAll(folder / "recorded" / "report.json"));
}

TEST_F(ReplayRun, ARunRecordedFromASaveReplaysFromItInAFreshFolder) {
    // A first run leaves a save with progress and upgrades; the recorded run starts from it.
    Gangrun::Options first = record;
    // This run only prepares the save. Without a path it is not recorded, so the file read later
    // comes from the second run.
    first.recordFile.clear();
    first.levels = 2;
    ASSERT_EQ(Run(first).exitCode, Gangrun::kExitOk);
    // Read now, because the recorded run works in the same folder and writes its own save over
    // this one.
    const std::string startSave = ReadAll(folder / "recorded" / "data.json");
    ASSERT_FALSE(startSave.empty());
    // The report compared at the end must come from the recorded run and not be left over from the
    // first.
    fs::remove(folder / "recorded" / "report.json");
    record.levels = 2;
    ASSERT_EQ(Run(record).exitCode, Gangrun::kExitOk);
    // The header carries the save as text, byte for byte. That is how a replay in an empty folder
    // can start from the same progress.
    EXPECT_EQ(RecordingLines().front()["start_save"], startSave);

    TestSupport::LogCapture log;
    ASSERT_EQ(Run(replay).exitCode, Gangrun::kExitOk);
    EXPECT_TRUE(log.Contains("The replay starts from the recorded run's save file", Platform::LogKind::Info));
    EXPECT_FALSE(log.Contains("another save file"));
    EXPECT_EQ(ReadAll(folder / "replayed" / "report.json"), ReadAll(folder / "recorded" / "report.json"));
    EXPECT_EQ(ReadAll(folder / "replayed" / "data.json"), ReadAll(folder / "recorded" / "data.json"));
}

// The recorded run began without a save, while the replay finds one in its folder. It must warn,
// go on, and neither remove that save nor put another in its place.
TEST_F(ReplayRun, AReplayFromAnotherSaveSaysItMayDifferAndLeavesThatSaveToTheGame) {
    ASSERT_EQ(Run(record).exitCode, Gangrun::kExitOk);
    fs::copy_file(folder / "recorded" / "data.json", folder / "replayed" / "data.json");
    const std::string players = ReadAll(folder / "replayed" / "data.json");
    TestSupport::LogCapture log;
    replay.levels = 1;
    // A different save is no reason to refuse: the exit code stays that of a good run, and the
    // warning is the only sign.
    ASSERT_EQ(Run(replay).exitCode, Gangrun::kExitOk);
    EXPECT_TRUE(log.Contains("another save file", Platform::LogKind::Warning));
    // The game went on from the save that was there (the recorded run started at level 0).
    EXPECT_GE(
        nlohmann::json::parse(ReadAll(folder / "replayed" / "data.json"))["m_CurrentLevelIndex"].get<int>(),
        nlohmann::json::parse(players)["m_CurrentLevelIndex"].get<int>());
}

// A recording file that must stop the replay before its first frame, with a piece of the reason
// expected in the log.
struct Unusable {
    const char* why;
    std::string text;  // empty: no file at all
    const char* logMentions;
};

// Takes the parameter interface alone. ReplayRun is already a testing::Test, and TestWithParam
// would bring in that base a second time.
class ReplayRefuses : public ReplayRun, public testing::WithParamInterface<Unusable> {};

TEST_P(ReplayRefuses, WithALogLineAndWithoutRunning) {
    // For the missing case nothing is written, so the path points to no file.
    if (!GetParam().text.empty()) WriteAll(recording, GetParam().text);
    TestSupport::LogCapture log;
    const Gangrun::RunSummary summary = Run(replay);
    EXPECT_EQ(summary.exitCode, Gangrun::kExitRecordingFailed);
    EXPECT_EQ(summary.frames, 0);
    // Two separate checks: the message has to name the file, and it has to pass on the parser's
    // own reason.
    EXPECT_TRUE(log.Contains("The recording " + recording.string() + " cannot be replayed: ",
                             Platform::LogKind::Error));
    EXPECT_TRUE(log.Contains(GetParam().logMentions, Platform::LogKind::Error));
    // Neither file may appear, so a refused replay leaves the data folder as it found it.
    EXPECT_FALSE(fs::exists(folder / "replayed" / "data.json"));
    EXPECT_FALSE(fs::exists(folder / "replayed" / "report.json"));
}

// One case for each stage of reading: opening the file, parsing a line, checking the header, and
// finding the end. The last is what a recording looks like when its run was broken off before the
// end line was written.
INSTANTIATE_TEST_SUITE_P(
    ReplayRun, ReplayRefuses,
    testing::Values(
        Unusable{"missing", "", "cannot be read"},
        Unusable{"malformed", "{\"format\":\"gangrun-recording\",\"ver", "not JSON"},
        Unusable{"another version",
                 "{\"format\":\"gangrun-recording\",\"version\":7,\"seed\":1,\"frame_time\":0.1}\n"
                 "{\"end\":3}\n",
                 "version 7"},
        Unusable{"cut short",
                 "{\"format\":\"gangrun-recording\",\"version\":1,\"seed\":1,\"frame_time\":0.1}\n"
                 "{\"f\":1,\"touch\":\"release_all\"}\n",
                 "no end line"}),
    [](const testing::TestParamInfo<Unusable>& info) {
        std::string name = info.param.why;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The file sits in a folder that does not exist. The failure has to show before the first frame,
// or a long run could be played through and leave no recording.
TEST_F(ReplayRun, ARecordingThatCannotBeWrittenFailsBeforeTheRun) {
    record.recordFile = (folder / "no-such-folder" / "run.jsonl").string();
    TestSupport::LogCapture log;
    const Gangrun::RunSummary summary = Run(record);
    EXPECT_EQ(summary.exitCode, Gangrun::kExitRecordingFailed);
    EXPECT_EQ(summary.frames, 0);
    EXPECT_TRUE(log.Contains("The recording cannot be written to", Platform::LogKind::Error));
}

}  // namespace
