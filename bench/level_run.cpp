// Whole game runs on the shipped content, as `gangrun --headless --autoplay` plays them: the main
// scene, the interface, the level loop and the ordinary levels, with the stand-in player steering.
// Reports simulated frames per wall-clock second (goal: 2,000 or more on one core).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "FreshRun.h"
#include "GameRun.h"
#include "Options.h"

namespace {

void BM_OrdinaryLevelFrames(benchmark::State& state) {
    const int64_t frames = state.range(0);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "gangrun-bench-level-run";
    int64_t simulated = 0;
    for (auto _ : state) {
        // Every run starts from a fresh save, so each plays the same first levels.
        state.PauseTiming();
        Gangrun::Options options = FreshHeadlessRun(dataDir, frames);
        options.autoplay = true;
        options.seed = 7;
        state.ResumeTiming();

        const Gangrun::RunSummary summary = Gangrun::RunGame(options, GR_CONTENT_DIR);
        simulated += summary.frames;
        state.counters["levels_ended"] = static_cast<double>(summary.levelsEnded);
    }
    std::filesystem::remove_all(dataDir);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OrdinaryLevelFrames)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
