/*
 * Checks the probe that compares what remains after each level with a baseline and fails the run
 * when objects or heap have grown past it. One test uses Sample on a real world with scenes and
 * objects; the other gives Measure prepared counts and heap sizes. Both read the outcome from
 * Failed and from the log. A probe remembers the levels before, so samples are fed in level order
 * and a new case starts with a new probe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoakProbe.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/LogCapture.h"

namespace {

using Gangrun::SoakProbe;

TEST(SoakProbe, ObjectsLeftBehindByALevelFailTheRunButASteadyCountDoesNot) {
    Platform::World world;
    Platform::Scene* main = world.Scenes().CreateScene("Main");
    world.Scenes().CreateScene("UIScene");
    SoakProbe probe;
    TestSupport::LogCapture log;
    Platform::GameObject* canvas = world.CreateObject("Canvas");
    probe.Sample(world, 1);
    world.CreateObject("Shop", canvas->GetTransform());  // a screen built once, after the first level
    // A kind of object seen for the first time is accepted, and its count becomes the baseline:
    // one Shop from here on.
    probe.Sample(world, 2);
    EXPECT_FALSE(probe.Failed());

    // While a level scene is loaded nothing is measured.
    Platform::Scene* level = world.Scenes().CreateScene("Level1");
    world.CreateObject("Shop", canvas->GetTransform());
    // The second Shop already exists, yet this call must not count it, because objects of a
    // running level would look like leaks.
    probe.Sample(world, 3);
    EXPECT_FALSE(probe.Failed());
    world.Scenes().UnloadSceneNow(*level);

    // The same level again, now with its scene unloaded. Shop goes from 1 to 2 and the probe
    // fails.
    probe.Sample(world, 3);
    EXPECT_TRUE(probe.Failed());
    EXPECT_TRUE(log.Contains("soak: level 3 left objects behind: " + main->Name() + ":Canvas/Shop 1 -> 2",
                             Platform::LogKind::Error));
}

struct Measures {
    const char* what;
    std::vector<SoakProbe::ObjectKinds> objects;  // after levels 1, 2, ...
    // In MiB and read with the same index as the objects, so it needs an entry for each of theirs.
    std::vector<size_t> heapMiB;
    bool fails;
};

TEST(SoakProbe, EachKindOfObjectAndTheHeapMustComeBackToTheirBaseline) {
    constexpr size_t kMiB = 1u << 20;
    const SoakProbe::ObjectKinds steady = {{"UIScene:Canvas/Label", 40}, {"Main:Pool/Source0", 2}};
    const SoakProbe::ObjectKinds built = {
        {"UIScene:Canvas/Label", 40}, {"Main:Pool/Source0", 2}, {"UIScene:Canvas/Shop/Label", 20}};
    const SoakProbe::ObjectKinds fewer = {{"UIScene:Canvas/Label", 39}, {"Main:Pool/Source0", 2}};
    const SoakProbe::ObjectKinds leaked = {{"UIScene:Canvas/Label", 41}, {"Main:Pool/Source0", 2}};
    const SoakProbe::ObjectKinds leakedTwice = {{"UIScene:Canvas/Label", 42}, {"Main:Pool/Source0", 2}};
    // Rounded down to whole MiB, so this many still lie within the limit and one more lies past
    // it. The last heap case and the settling case use these two neighbours.
    const size_t limitMiB = SoakProbe::HeapLimit(10 * kMiB) / kMiB;
    // Growth of a known kind fails at a single object, 40 to 41, while a new kind or a lower count
    // passes. The heap may climb from 6 to 10 in the first levels without being held to the 6.
    const Measures cases[] = {
        {"steady",
         {steady, steady, steady, steady, steady, steady, steady},
         {10, 10, 10, 10, 10, 10, 10},
         false},
        {"a screen built once, late",
         {steady, steady, steady, steady, steady, steady, built, built},
         {10, 10, 10, 10, 10, 10, 10, 10},
         false},
        {"fewer objects later", {steady, fewer, fewer, steady}, {10, 10, 10, 10}, false},
        {"heap settling in the first levels",
         {steady, steady, steady, steady, steady, steady},
         {6, 8, 10, 10, 10, limitMiB},
         false},
        {"one object left by a level", {steady, steady, leaked}, {10, 10, 10}, true},
        {"an object a level", {steady, leaked, leakedTwice}, {10, 10, 10}, true},
        {"heap past the slack",
         {steady, steady, steady, steady, steady, steady},
         {10, 10, 10, 10, 10, limitMiB + 1},
         true},
    };
    for (const Measures& c : cases) {
        SoakProbe probe;
        TestSupport::LogCapture log;
        for (size_t i = 0; i < c.objects.size(); ++i)
            probe.Measure(static_cast<int64_t>(i) + 1, c.objects[i], c.heapMiB[i] * kMiB);
        EXPECT_EQ(probe.Failed(), c.fails) << c.what;
        // The log must agree with the verdict: an error when the probe fails, and none when it
        // does not.
        EXPECT_EQ(log.Contains(" left ", Platform::LogKind::Error), c.fails) << c.what;
    }
}

}  // namespace
