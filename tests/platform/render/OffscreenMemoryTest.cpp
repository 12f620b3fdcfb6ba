// Offscreen frames must not pile up in the driver: nothing presents them, so unless the renderer
// flushes, every frame's commands and streamed buffers stay queued and a long screenshot run grows
// by megabytes a frame. Skipped on machines without an EGL device.

#include <cstdio>

#include <unistd.h>

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"

using namespace Platform;
using namespace RenderTest;

namespace {

// Resident memory of this process in bytes, from /proc (0 where it cannot be read).
long ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(OffscreenMemory, ManyOffscreenFramesKeepResidentMemoryFlat) {
    GR_REQUIRE_OFFSCREEN_GL();
    World world;
    world.Scenes().CreateScene("Main");
    AddCamera(world, {0, 3, 10}, {0, 0, 0});
    auto white = MakeMaterial({1, 1, 1});
    for (int i = 0; i < 40; ++i)
        AddModel(world, "Cube", {white.get()}, {static_cast<float>(i % 8) - 4.0f, 0, -2.0f * (i / 8)});
    auto* label = world.CreateObject("Label")->AddComponent<TextLabel>();
    label->text = "Power x2";
    label->fontSize = 80.0f;

    RenderOffscreen(world, 540, 960, 30);  // the driver's one-time set-up (threads, caches)
    const long before = ResidentBytes();
    ASSERT_GT(before, 0) << "no /proc/self/statm";
    RenderOffscreen(world, 540, 960, 300);
    const long grown = ResidentBytes() - before;
    // Unflushed, these 300 frames queue well over 100 MB; flushed, the driver reuses its memory.
    EXPECT_LT(grown, 20L << 20) << "grew " << (grown >> 20) << " MB over 300 offscreen frames";
}

}  // namespace
