// The game from nothing to its first frame on the shipped content, headless: services, content
// folder, the main scene and what it loads before the first frame, and that frame. On the web the same
// work runs between the module's start and the first drawn frame (window.gangrun.firstFrameAt, goal
// 0.5 s from navigation there, download and compile included); here it should stay within a few
// milliseconds on one core so that the browser's share stays small.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "FreshRun.h"
#include "GameRun.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "gangrun-bench-startup";
    for (auto _ : state) {
        // A first start: no save yet.
        state.PauseTiming();
        const Gangrun::Options options = FreshHeadlessRun(dataDir, 1);
        state.ResumeTiming();

        const Gangrun::RunSummary summary = Gangrun::RunGame(options, GR_CONTENT_DIR);
        benchmark::DoNotOptimize(summary.frames);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
