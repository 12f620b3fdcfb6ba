// Resuming 10,000 timed tasks that each wait one frame at a time. Goal: 50 ns or less per task.
// The tasks are spread over a few owners so that the owners' own hooks do not weigh in the figure;
// the cost of an empty frame of the same world is measured beside it.

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "GameTypes.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

struct Owner final : Platform::ObjectBehaviour {};

Platform::TimedTask EveryFrame(int64_t& resumes) {
    for (;;) {
        ++resumes;
        co_await Platform::WaitForFrame{};
    }
}

constexpr int kOwners = 10;

void BM_ResumeFrameWaits(benchmark::State& state) {
    const int64_t count = state.range(0);
    Platform::World world;
    world.Scenes().CreateScene("Main");
    std::vector<Owner*> owners;
    for (int i = 0; i < kOwners; ++i)
        owners.push_back(world.CreateObject("Owner")->AddComponent<Owner>());
    int64_t resumes = 0;
    for (int64_t i = 0; i < count; ++i)
        owners[static_cast<size_t>(i % kOwners)]->StartTask(EveryFrame(resumes));
    world.Frame(1.0f / 60.0f);
    resumes = 0;

    for (auto _ : state)
        world.Frame(1.0f / 60.0f);

    if (resumes != state.iterations() * count) state.SkipWithError("not every task resumed every frame");
    state.counters["per_task"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeFrameWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same world without tasks: what a frame costs before any task is resumed.
void BM_EmptyFrame(benchmark::State& state) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    for (int i = 0; i < kOwners; ++i)
        world.CreateObject("Owner")->AddComponent<Owner>();
    world.Frame(1.0f / 60.0f);
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
