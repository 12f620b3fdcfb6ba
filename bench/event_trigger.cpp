// Raising a bus event that ten scene objects listen to. Goal: 200 ns or less per raise.

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "GameTypes.h"
#include "flow/EventManager.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

// Adds up the level index it receives. With the index of 1 sent below, the sum equals the number
// of calls heard.
struct Screen final : Platform::ObjectBehaviour {
    int32_t shown = 0;
    void OnPlayStart(const EventParams& params) { shown += params.Get<int32_t>(EventParams::kLevelIndex); }
};

void BM_TriggerEventTenListeners(benchmark::State& state) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    world.CreateObject("Bus")->AddComponent<EventManager>();
    std::vector<Screen*> screens;
    for (int i = 0; i < 10; ++i) {
        screens.push_back(world.CreateObject("Screen")->AddComponent<Screen>());
        // Each listener is bound to its own Screen, which lives in the world declared above and so
        // outlasts the raises.
        EventManager::StartListening("PlayStart", EventListener::Bind<&Screen::OnPlayStart>(screens.back()));
    }
    // Other names in the table, as in the game.
    for (const char* other : {"LevelClearStart", "LevelSetupEnd", "WaitTapToPlayStart", "WaitTapToPlayEnd",
                              "PlayEnd", "LevelCompleteStart", "LevelFailStart", "OnTutorialShow"})
        EventManager::StartListening(other, EventListener::Bind<&Screen::OnPlayStart>(screens.front()));
    // Built once outside the loop, so the time measured is that of raising the event, not of
    // filling its parameters.
    const EventParams params{{EventParams::kLevelIndex, 1}};

    for (auto _ : state)
        EventManager::TriggerEvent("PlayStart", params);

    // Guards against timing a bus that does less than it should: the last screen listens to
    // PlayStart alone, so one missed or doubled call makes its sum differ from the iteration count
    // and the result is reported as an error.
    if (screens.back()->shown != state.iterations()) state.SkipWithError("a listener missed an event");
}
BENCHMARK(BM_TriggerEventTenListeners);

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
