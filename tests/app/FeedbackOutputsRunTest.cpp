// Whole headless runs with the stand-in player that write what the run sounded like (--audio-out) and
// what it asked the haptics service (--haptics-log), and the player's switches that silence them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Options.h"
#include "app/RunFolder.h"
#include "platform/haptics/HapticsService.h"
#include "platform/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using RunFolder::ReadAll;

constexpr int kSampleRate = 44100;
// 44100 / 60 divides evenly into 735 samples, so frame numbers convert to sample positions without
// drift.
constexpr int kSamplesPerFrame = kSampleRate / 60;

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads a WAV with a plain 44-byte header and 16-bit samples. Input that is too short or lacks the
// RIFF and WAVE marks gives a Wav with zero channels and no samples, which the caller's first
// check on the channels catches.
Wav ReadWav(const std::string& bytes) {
    Wav wav;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    // Little-endian read. The casts to uint8_t stop a byte of 0x80 or more from being
    // sign-extended: the bytes 44 AC must give 0xAC44, which is 44100.
    auto u16 = [&](size_t at) {
        return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    wav.channels = u16(22);
    wav.rate = u16(24) | u16(26) << 16;
    wav.bits = u16(34);
    // Sized before the copy; an odd byte at the end is dropped by the division.
    wav.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 2);
    return wav;
}

// The loudest sample from frame `from` to frame `to` (frames count from 1, at 60 a second).
int Peak(const Wav& wav, int64_t from, int64_t to) {
    int peak = 0;
    // Both ends are inclusive: frames 10 to 16 cover samples 6615 up to 11760, seven frames of
    // 735.
    const size_t begin = static_cast<size_t>(std::max<int64_t>(from - 1, 0)) * kSamplesPerFrame;
    // Clamped to the recording, so a huge last frame simply means up to the end.
    const size_t end = std::min(wav.samples.size(), static_cast<size_t>(to) * kSamplesPerFrame);
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
    return peak;
}

// One JSON value per line. Empty text gives an empty list, and a malformed line throws, which
// fails the test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Gates are felt as a rigid tap (a good gate) or a warning (a bad one); nothing else uses those two.
std::vector<int64_t> GateFrames(const std::vector<nlohmann::json>& haptics) {
    std::vector<int64_t> frames;
    // The kind is tested first because reading a key that a const JSON object lacks is not
    // allowed.
    for (const auto& h : haptics)
        if (h["kind"] == "preset" && (h["preset"] == 7 || h["preset"] == 2)) frames.push_back(h["frame"]);
    return frames;
}

class FeedbackOutputsRun : public testing::Test {
protected:
    // The tag starts each output file's name, so two runs can share a data folder, and with it the
    // save, without overwriting each other's outputs.
    Gangrun::Options Options(const fs::path& folder, const std::string& tag) {
        Gangrun::Options options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 2;
        options.frames = 20000;
        options.seed = 3;
        options.dataDir = folder.string();
        options.reportFile = (folder / (tag + "report.json")).string();
        options.audioOutFile = (folder / (tag + ".wav")).string();
        options.hapticsLogFile = (folder / (tag + "haptics.jsonl")).string();
        return options;
    }
    TestSupport::TempFolder temp;
    // Must stay below temp, since members are initialised in the order they are declared.
    fs::path folder = temp.Path();
};

TEST_F(FeedbackOutputsRun, TwoLevelsSoundAtEveryGateTheSameEachTimeAndTheSwitchesSilenceThem) {
    const fs::path first = folder / "first", again = folder / "again";
    fs::create_directories(first);
    fs::create_directories(again);
    ASSERT_EQ(Gangrun::RunGame(Options(first, "on"), GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    const std::string bytes = ReadAll(first / "on.wav");
    const Wav wav = ReadWav(bytes);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.rate, kSampleRate);
    ASSERT_EQ(wav.bits, 16);
    const nlohmann::json report = nlohmann::json::parse(ReadAll(first / "onreport.json"));
    const int64_t frames = report["frames"];
    // The tolerance is 2205 samples, the length of three frames.
    EXPECT_NEAR(static_cast<double>(wav.samples.size()), static_cast<double>(frames * kSamplesPerFrame),
                kSampleRate * 0.05);
    EXPECT_GT(Peak(wav, 1, frames), 3000) << "the run is heard";

    const std::vector<nlohmann::json> haptics = Lines(ReadAll(first / "onhaptics.jsonl"));
    const std::vector<int64_t> gates = GateFrames(haptics);
    int reported = 0;
    for (const auto& level : report["levels"])
        reported += level["gates"].get<int>();
    // With at least one gate reported, the next check makes the list of gate frames non-empty, so
    // the loop over it really tests something.
    ASSERT_GT(reported, 0);
    EXPECT_GE(static_cast<int>(gates.size()), reported);
    for (int64_t frame : gates)
        EXPECT_GT(Peak(wav, frame, frame + 6), 6000) << "a gate's tone at frame " << frame;

    // The same seed gives the same bytes.
    ASSERT_EQ(Gangrun::RunGame(Options(again, "on"), GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(ReadAll(again / "on.wav") == bytes);
    EXPECT_EQ(ReadAll(again / "onhaptics.jsonl"), ReadAll(first / "onhaptics.jsonl"));

    // Both switches off in the save: a silent mix and no vibration, while the game plays as before.
    nlohmann::json save = nlohmann::json::parse(ReadAll(first / "data.json"));
    save["m_Settings"]["m_IsSoundOn"] = false;
    save["m_Settings"]["m_IsHapticOn"] = false;
    RunFolder::WriteAll(first / "data.json", save.dump());
    // Runs in the first folder again, so it starts from the save edited above.
    ASSERT_EQ(Gangrun::RunGame(Options(first, "off"), GR_CONTENT_DIR).exitCode, Gangrun::kExitOk);
    const Wav silent = ReadWav(ReadAll(first / "off.wav"));
    // Peak also returns 0 for a recording without samples, so the silence below means something
    // only once samples are known to exist.
    EXPECT_GT(silent.samples.size(), 0u);
    EXPECT_EQ(Peak(silent, 1, std::numeric_limits<int32_t>::max()), 0);
    EXPECT_TRUE(Lines(ReadAll(first / "offhaptics.jsonl")).empty());
    const nlohmann::json kept = nlohmann::json::parse(ReadAll(first / "data.json"));
    EXPECT_FALSE(kept["m_Settings"]["m_IsSoundOn"].get<bool>()) << "the switches survive the restart";
    EXPECT_FALSE(kept["m_Settings"]["m_IsHapticOn"].get<bool>());
}

TEST_F(FeedbackOutputsRun, AnUnwritableHapticsLogFailsTheRunBeforeItStarts) {
    Gangrun::Options options = Options(folder, "bad");
    // The folder "missing" is never created, so the log file cannot be opened.
    options.hapticsLogFile = (folder / "missing" / "h.jsonl").string();
    EXPECT_EQ(Gangrun::RunGame(options, GR_CONTENT_DIR).exitCode, Gangrun::kExitReportFailed);
}

}  // namespace
