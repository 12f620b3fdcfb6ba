// The one run loop: the world steps by what its clock says, not by what the host measured, for as
// many frames as the limit, the application's quit or the caller's check allow; the same run twice
// steps the same.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Run.h"
#include "platform/services/Services.h"

using namespace Platform;

namespace {

// The step of every frame as the world's systems saw it.
class StepLog final : public FrameSystem {
public:
    explicit StepLog(std::vector<float>& steps) : m_Steps(steps) {}
    void PollInput(World&) override { m_Steps.push_back(Time::UnscaledDeltaTime()); }

private:
    std::vector<float>& m_Steps;
};

// A recording's steps: its own for some frames, the usual one for the rest.
class TableClock final : public FrameClock {
public:
    explicit TableClock(std::map<int64_t, float> steps) : m_Steps(std::move(steps)) {}
    float FrameSeconds(int64_t frame, float) const override {
        const auto it = m_Steps.find(frame);
        return it != m_Steps.end() ? it->second : 0.02f;
    }

private:
    std::map<int64_t, float> m_Steps;
};

struct RunCase {
    const char* name;
    const FrameClock* clock;
    std::optional<int64_t> frames;
    int64_t quitAfter;  // the application quits after this frame (0: never)
    int64_t stopAfter;  // the caller's check ends the run after this frame (0: never)
    std::vector<float> steps;
};

std::vector<float> StepsOf(const RunCase& c) {
    ScopedServices services(ServiceSet{nullptr, nullptr, nullptr, std::make_unique<ApplicationService>()});
    std::vector<float> steps;
    World world;
    world.AddSystem(std::make_unique<StepLog>(steps));
    HeadlessBackend::Settings settings;
    settings.frameSeconds = 0.5f;  // what the host measured between its frames
    RunOptions options;
    options.host = HostKind::Bare;
    options.frames = c.frames;
    options.clock = c.clock;
    int64_t seen = 0;
    options.afterFrame = [&](const Framebuffer* image) {
        EXPECT_EQ(image, nullptr);  // nothing is drawn
        ++seen;
        if (seen == c.quitAfter) Services::GetApplication().Quit();
        return seen == c.stopAfter;
    };
    const RunResult result = Run(world, std::make_unique<HeadlessBackend>(settings), options);
    EXPECT_EQ(result.status, kRunOk);
    EXPECT_EQ(result.frames, static_cast<int64_t>(steps.size()));
    return steps;
}

class RunLoop : public testing::TestWithParam<RunCase> {};

TEST_P(RunLoop, StepsByItsClockUntilTheRunIsOver) {
    const RunCase& c = GetParam();
    const std::vector<float> steps = StepsOf(c);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(StepsOf(c), steps);  // the same run again steps the same
}

const FixedClock kFixed(1.0f / 60.0f);
const HostClock kHost;
const TableClock kRecorded({{2, 0.05f}, {3, 0.0f}});
constexpr float kSixtieth = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Clocks, RunLoop,
    testing::Values(RunCase{"fixed", &kFixed, 4, 0, 0, {kSixtieth, kSixtieth, kSixtieth, kSixtieth}},
                    RunCase{"host", &kHost, 3, 0, 0, {0.5f, 0.5f, 0.5f}},
                    RunCase{"no clock is the host", nullptr, 2, 0, 0, {0.5f, 0.5f}},
                    RunCase{"recorded", &kRecorded, 5, 0, 0, {0.02f, 0.05f, 0.0f, 0.02f, 0.02f}},
                    RunCase{"quit", &kFixed, 10, 2, 0, {kSixtieth, kSixtieth}},
                    RunCase{"stopped", &kFixed, std::nullopt, 0, 3, {kSixtieth, kSixtieth, kSixtieth}},
                    RunCase{"no frames", &kFixed, 0, 0, 0, {}}),
    [](const testing::TestParamInfo<RunCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(RunHost, AWindowWithoutADisplayRunsHeadlessForItsFallbackFrames) {
    // The tests run without a display (SDL's offscreen or dummy drivers do not count as one).
    RunOptions options;
    options.host = HostKind::Window;
    std::unique_ptr<PlatformBackend> host = OpenHost(options);
    ASSERT_NE(host, nullptr);
    if (options.host == HostKind::Window) GTEST_SKIP() << "a display is available";
    EXPECT_EQ(options.host, HostKind::Headless);
    EXPECT_EQ(options.frames, 600);
    EXPECT_STREQ(host->Name(), "headless");
}

}  // namespace
