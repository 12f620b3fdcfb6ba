// One whole frame of a world whose 10,000 behaviours each have an every-frame hook (one object per
// behaviour, as a crowd of members or bullets would be). Goal: 10 ns or less per behaviour.

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "GameTypes.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

struct Ticker final : Platform::ObjectBehaviour {
    float value = 0.0f;

protected:
    void OnUpdate() override { value += 1.0f; }
};

void BM_FrameWithUpdateHooks(benchmark::State& state) {
    const int64_t count = state.range(0);
    Platform::World world;
    world.Scenes().CreateScene("Main");
    for (int64_t i = 0; i < count; ++i)
        world.CreateObject("Ticker")->AddComponent<Ticker>();
    world.Frame(1.0f / 60.0f);  // first starts happen here, not in the measured frames

    for (auto _ : state)
        world.Frame(1.0f / 60.0f);

    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdateHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
