// Loading a scene file, from its text to its live objects and back to nothing: the time must grow with
// the file's size, not faster. Goal: linear in the number of objects (the fitted complexity is O(N)) for
// wide files and for files of many deep chains; a file nested past the reader's limit is refused as soon
// as the limit is passed, before any object is built, whatever its depth.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "platform/Json.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {

// An object as a level holds them: a position and two components.
std::string Object(int index, const std::string& children) {
    std::string text =
        R"({"name":"Prop)" + std::to_string(index) + R"(","position":{"x":1,"y":0,"z":)" +
        std::to_string(index) +
        R"(},"components":[{"type":"MeshFilter","mesh":"Cube"},{"type":"Renderer","materials":[]}])";
    if (!children.empty()) text += R"(,"children":[)" + children + "]";
    return text + "}";
}

// `count` objects side by side under one root.
std::string WideScene(int count) {
    std::string children;
    for (int i = 0; i < count; ++i)
        children += (i ? "," : "") + Object(i, "");
    return R"({"objects":[)" + Object(0, children) + "]}";
}

// Chains of objects each `depth` deep (as deep as the reader allows, two JSON levels an object), side by
// side until `count` objects.
constexpr int kChainDepth = 120;
std::string ChainsScene(int count) {
    std::string chains;
    for (int built = 0; built < count; built += kChainDepth) {
        std::string chain;
        for (int level = kChainDepth - 1; level >= 0; --level)
            chain = Object(built + level, chain);
        chains += (built ? "," : "") + chain;
    }
    return R"({"objects":[)" + chains + "]}";
}

// Objects nested `depth` deep in one chain: past the reader's nesting limit once depth passes about 127.
std::string DeepScene(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name":"N","children":[)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return R"({"objects":[)" + text + "]}";
}

void LoadAndUnload(benchmark::State& state, const std::string& text, bool loads) {
    Platform::World world;
    world.Scenes().CreateScene("Main");
    for (auto _ : state) {
        bool ok = false;
        Platform::Json content = Platform::ParseJson(text, &ok);
        if (ok) world.Scenes().RegisterScene("Bench", std::move(content));
        Platform::Scene* scene = ok ? world.Scenes().LoadScene("Bench") : nullptr;
        if ((scene != nullptr) != loads) {
            state.SkipWithError(loads ? "the scene did not load" : "a scene past the nesting limit loaded");
            return;
        }
        if (scene) world.Scenes().UnloadSceneNow(*scene);
        world.Frame(0.0f);  // frees what the unload destroyed
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LoadWideScene(benchmark::State& state) {
    LoadAndUnload(state, WideScene(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_LoadWideScene)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadChainsScene(benchmark::State& state) {
    LoadAndUnload(state, ChainsScene(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_LoadChainsScene)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RefuseTooDeepScene(benchmark::State& state) {
    LoadAndUnload(state, DeepScene(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_RefuseTooDeepScene)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) {
    return RunGameBenchmarks(argc, argv);
}
