/*
 * Feeds argument lists to the option parser and checks both of its outcomes. Accepted lists give
 * an options value whose fields, defaults included, are compared one by one. Rejected lists give
 * no value and leave a reason in the error string, which must mention the flag or text at fault.
 * The rejections form a table run by a single parameterised test, so a new rule needs only a new
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

using Gangrun::ParseOptions;

TEST(Options, ReadsAHeadlessRun) {
    std::string error;
    const auto options =
        ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--content", "/tmp/c"}, error);
    // An ASSERT, since the lines below dereference the result; the parser's own reason is printed
    // when it is empty.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->contentDir, "/tmp/c");
}

TEST(Options, ReadsAnAutoplayRunWithItsFiles) {
    std::string error;
    const auto options =
        ParseOptions({"--headless", "--autoplay", "--levels", "5", "--data-dir", "D", "--remote-config",
                      "R.json", "--analytics", "A.jsonl", "--report", "out.json"},
                     error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->levels, 5);
    // The frame count is an optional of its own: a headless run limited by --levels leaves it
    // unset, which differs from a count of zero.
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->dataDir, "D");
    EXPECT_EQ(options->remoteConfigFile, "R.json");
    EXPECT_EQ(options->analyticsFile, "A.jsonl");
    EXPECT_EQ(options->reportFile, "out.json");
    EXPECT_FALSE(options->startLevel);
    const auto later = ParseOptions({"--headless", "--levels", "1", "--start-level", "3"}, error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->startLevel, 3);
    // Checked on the first result, which was parsed without --skill, so this is the default.
    EXPECT_EQ(options->skill, 1.0f);
    const auto weak = ParseOptions({"--headless", "--autoplay", "--levels", "1", "--skill", "0.25"}, error);
    ASSERT_TRUE(weak) << error;
    // 0.25 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(weak->skill, 0.25f);
}

TEST(Options, AWindowedRunNeedsNoLimitAndAScreenshotTakesASize) {
    std::string error;
    // No arguments at all is a valid call: a window of 540 by 960 with no limit on its length.
    const auto windowed = ParseOptions({}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_FALSE(windowed->headless);
    EXPECT_EQ(windowed->width, 540);
    EXPECT_EQ(windowed->height, 960);
    // A screenshot does not need --headless, but it does need a frame count, as the table of
    // rejections shows.
    const auto shot = ParseOptions({"--screenshot", "out.png", "--frames", "30", "--size", "270x480"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->screenshotFile, "out.png");
    EXPECT_EQ(shot->width, 270);
    EXPECT_EQ(shot->height, 480);
    const auto keyFrames =
        ParseOptions({"--screenshot", "out.png", "--frames", "30", "--key-frames", "shots"}, error);
    ASSERT_TRUE(keyFrames) << error;
    EXPECT_EQ(keyFrames->keyFramesDir, "shots");
}

TEST(Options, OrderDoesNotMatterAndZeroFramesIsAllowed) {
    std::string error;
    const auto options = ParseOptions({"--frames", "0", "--headless"}, error);
    ASSERT_TRUE(options) << error;
    // Compares the value held, so it also proves that the count is set; an unset optional would
    // not equal 0.
    EXPECT_EQ(options->frames, 0);
    // Zero is the seed when none is given, so seedGiven is what tells an explicit 0 from no seed.
    EXPECT_EQ(options->seed, 0u);
}

TEST(Options, ReadsARecordedRunAndAReplay) {
    std::string error;
    const auto record = ParseOptions(
        {"--headless", "--autoplay", "--levels", "3", "--record", "run.jsonl", "--seed", "4"}, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->recordFile, "run.jsonl");
    EXPECT_TRUE(record->replayFile.empty());
    EXPECT_TRUE(record->seedGiven);

    // A replay needs no frame or level limit (the recording ends it) and always runs headless.
    const auto replay =
        ParseOptions({"--replay", "run.jsonl", "--data-dir", "D", "--report", "r.json"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->replayFile, "run.jsonl");
    EXPECT_TRUE(replay->headless);
    EXPECT_FALSE(replay->autoplay);
    // The flag stays false because a replay refuses --seed.
    EXPECT_FALSE(replay->seedGiven);
    EXPECT_EQ(replay->reportFile, "r.json");

    // Limits are optional for a replay but still accepted.
    const auto shorter = ParseOptions({"--replay", "run.jsonl", "--frames", "100", "--levels", "1"}, error);
    ASSERT_TRUE(shorter) << error;
    EXPECT_EQ(shorter->frames, 100);
    EXPECT_EQ(shorter->levels, 1);
}

// One rejected command line. The field why becomes part of the test's name, and errorMentions is
// any piece of text that the error must contain.
struct BadArguments {
    const char* why;
    std::vector<std::string> args;
    const char* errorMentions;
};

class OptionsRejects : public testing::TestWithParam<BadArguments> {};

TEST_P(OptionsRejects, WithAReason) {
    std::string error;
    // The string starts out empty, so the search below also fails if the parser refuses the
    // arguments without giving a reason.
    EXPECT_FALSE(ParseOptions(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// Rows about one bad value also carry --headless and --frames 1 where a limit is needed, so a
// missing limit cannot be the cause of the refusal. The seed 4294967296 is 2^32, one more than 32
// bits can hold. The row with nan matters because NaN compares false with both bounds, so a test
// for below 0 or above 1 would let it through. Autoplay is paired with a replay in both orders,
// because the conflict must be found whichever flag comes first.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsRejects,
    testing::Values(
        BadArguments{"unknown flag", {"--headless", "--frames", "1", "--fast"}, "--fast"},
        BadArguments{"missing value", {"--headless", "--frames"}, "--frames needs a value"},
        BadArguments{"negative frames", {"--headless", "--frames", "-3"}, "--frames"},
        BadArguments{"text frames", {"--headless", "--frames", "ten"}, "ten"},
        BadArguments{"trailing junk", {"--headless", "--frames", "10x"}, "10x"},
        BadArguments{"seed too large", {"--headless", "--frames", "1", "--seed", "4294967296"}, "--seed"},
        BadArguments{"negative seed", {"--headless", "--frames", "1", "--seed", "-1"}, "--seed"},
        BadArguments{"empty content", {"--headless", "--frames", "1", "--content", ""}, "--content"},
        BadArguments{"no frame count", {"--headless"}, "--frames"},
        BadArguments{"screenshot without frames", {"--screenshot", "a.png"}, "--frames"},
        BadArguments{
            "key frames without a screenshot", {"--key-frames", "d", "--frames", "9"}, "--screenshot"},
        BadArguments{"size without height", {"--size", "540"}, "--size"},
        BadArguments{"size too small", {"--size", "4x4"}, "--size"},
        BadArguments{"size with junk", {"--size", "540x960px"}, "--size"},
        BadArguments{
            "record without file", {"--headless", "--frames", "1", "--record"}, "--record needs a value"},
        BadArguments{"empty record path", {"--headless", "--frames", "1", "--record", ""}, "--record"},
        BadArguments{"replay without file", {"--replay"}, "--replay needs a value"},
        BadArguments{"replay with autoplay", {"--replay", "r.jsonl", "--autoplay"}, "--autoplay"},
        BadArguments{
            "autoplay before replay", {"--autoplay", "--headless", "--replay", "r.jsonl"}, "--autoplay"},
        BadArguments{"replay with a seed", {"--replay", "r.jsonl", "--seed", "3"}, "--seed"},
        BadArguments{
            "replay while recording", {"--replay", "r.jsonl", "--record", "again.jsonl"}, "--record"},
        BadArguments{"skill above one", {"--headless", "--frames", "1", "--skill", "1.5"}, "--skill"},
        BadArguments{"skill not a number", {"--headless", "--frames", "1", "--skill", "good"}, "good"},
        BadArguments{
            "skill not a number at all", {"--headless", "--frames", "1", "--skill", "nan"}, "--skill"},
        BadArguments{"replay with a screenshot",
                     {"--replay", "r.jsonl", "--screenshot", "a.png", "--frames", "2"},
                     "--screenshot"},
        BadArguments{
            "negative start level", {"--headless", "--levels", "1", "--start-level", "-1"}, "--start-level"},
        BadArguments{
            "replay from another level", {"--replay", "r.jsonl", "--start-level", "3"}, "--start-level"}),
    [](const testing::TestParamInfo<BadArguments>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. So "size too small" becomes size_too_small, and a new row needs a reason of its
        // own without punctuation.
        std::string name = info.param.why;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
