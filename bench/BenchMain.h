#pragma once
// The main() of the engine's benchmark programs: quiet log, every game type registered (content and
// templates may name them), then Google Benchmark with its usual flags.

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "platform/Log.h"

inline int RunGameBenchmarks(int argc, char** argv) {
    Platform::Log::SetEchoToStderr(false);
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
