/*
 * Drives a world from object creation to destruction and checks the order of lifecycle hooks along
 * with a task that ticks once a frame. The hooks write to a log shared through a static pointer,
 * which must be set before the component is added because creation already writes to it.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

using namespace Platform;

namespace {
struct Recorder : ObjectBehaviour {
    static inline std::vector<std::string>* log = nullptr;
    std::string tag = "a";
    void OnCreate() override { log->push_back(tag + ":create"); }
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void OnStart() override { log->push_back(tag + ":start"); }
    void OnUpdate() override { log->push_back(tag + ":update"); }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

// Counts before it waits, so starting it gives 1 and three frames make 4. Once the object is
// destroyed the count stays at 4.
TimedTask Counter(int& n) {
    for (;;) {
        ++n;
        co_await WaitForFrame{};
    }
}
}  // namespace

TEST(Smoke, LifecycleAndTasks) {
    World world;
    world.Scenes().CreateScene("Main");
    std::vector<std::string> log;
    Recorder::log = &log;
    GameObject* go = world.CreateObject("A");
    auto* r = go->AddComponent<Recorder>();
    HeadlessHost host(world);
    int n = 0;
    r->StartTask(Counter(n));
    EXPECT_EQ(n, 1);
    host.RunFrames(3);
    EXPECT_EQ(n, 4);
    Ref<GameObject> ref(go);
    world.Destroy(go);
    EXPECT_FALSE(ref);
    host.RunFrames(1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:update",
                                             "a:update", "a:disable", "a:destroy"}));
}
