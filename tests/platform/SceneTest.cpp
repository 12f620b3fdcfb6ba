// Scenes: names from content, additive loads spread over frames, the active scene, unloading, and
// searches across every loaded scene.

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/EngineTestSupport.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// Two roots, Gang with a child and Hidden, which starts inactive. The probe ids become the
// prefixes "gang:" and "member:" that the tests filter the journal by, and the marker values 7 and
// 1 tell the active marker from the inactive one. Changing a name, an id or a value here breaks
// checks in several tests.
const char* kLevel = R"({"objects": [
    {"name": "Gang", "components": [{"type": "TestProbe", "id": "gang"}, {"type": "TestMarker", "value": 7}],
     "children": [{"name": "Member", "components": [{"type": "TestProbe", "id": "member"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "TestMarker", "value": 1}]}
]})";

// Level is registered from memory, so loading it by name needs no file. GoogleTest builds a new
// fixture for each test, so the registration is repeated for each one.
class Scenes : public EngineFixture {
protected:
    Scenes() { world.Scenes().RegisterScene("Level", Json::parse(kLevel)); }
    SceneManager& scenes() { return world.Scenes(); }
};

TEST_F(Scenes, AnAsyncLoadIsSpreadOverFramesAndActivatesOnlyAtItsEnd) {
    AsyncOperationRef op = scenes().LoadSceneAsync("Level");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    std::vector<float> progress;
    std::vector<size_t> counts;
    // The cap of 5 frames turns a load that never finishes into a failed assertion below instead
    // of a hang.
    for (int frame = 0; frame < 5 && !op->IsDone(); ++frame) {
        host.RunFrames(1);
        progress.push_back(op->Progress());
        counts.push_back(scenes().SceneCount());
        // The frame that finishes the load also runs the hooks, so the journal is checked for
        // silence just in the frames before it.
        if (!op->IsDone()) {
            EXPECT_TRUE(Only("gang:").empty()) << "no hook before the scene is added";
        }
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    // A load done in a single frame would leave one sample here, so two or more is the proof that
    // the work was spread.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // After the first frame the main scene is still the sole one counted; the loaded scene joins
    // the count in the finishing frame.
    EXPECT_EQ(counts.front(), 1u);
    EXPECT_EQ(counts.back(), 2u);
    EXPECT_EQ(scenes().GetSceneAt(0), mainScene);
    ASSERT_NE(scenes().GetSceneAt(1), nullptr);
    EXPECT_EQ(scenes().GetSceneAt(1)->Name(), "Level");
    // An index past the end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(scenes().GetSceneAt(2), nullptr);
    EXPECT_EQ(scenes().GetSceneByName("Level"), scenes().GetSceneAt(1));
    EXPECT_EQ(scenes().GetActiveScene(), mainScene) << "an additive load leaves the active scene alone";
    // Activated at the scene-operations stage, so it starts in that same frame.
    EXPECT_EQ(Only("gang:"),
              (Journal{"gang:create", "gang:enable", "gang:start", "gang:update", "gang:afterupdate"}));
    // Gang and Hidden are the two roots. Member is a child and is not counted, while Hidden counts
    // although it is inactive.
    EXPECT_EQ(scenes().RootObjects(*scenes().GetSceneAt(1)).size(), 2u);
}

TEST_F(Scenes, OperationsRunOneAtATimeInTheOrderAsked) {
    world.Scenes().RegisterScene("Other", Json::parse(R"({"objects": [{"name": "O"}]})"));
    AsyncOperationRef first = scenes().LoadSceneAsync("Level");
    AsyncOperationRef second = scenes().LoadSceneAsync("Other");
    // The run stops at the moment the first load is done, so finding the second unfinished right
    // after shows that it waited its turn.
    host.RunUntil([&] { return first->IsDone(); }, 10);
    EXPECT_FALSE(second->IsDone());
    host.RunUntil([&] { return second->IsDone(); }, 10);
    EXPECT_EQ(scenes().GetSceneAt(1)->Name(), "Level");
    EXPECT_EQ(scenes().GetSceneAt(2)->Name(), "Other");
}

TEST_F(Scenes, UnknownOrBrokenScenesFailWithALogLine) {
    TestSupport::LogCapture log;
    world.Scenes().RegisterScene("NoObjects", Json::parse(R"({"things": []})"));
    EXPECT_FALSE(scenes().HasScene("Nowhere"));
    EXPECT_EQ(scenes().LoadScene("Nowhere"), nullptr);
    // A failed async load still hands back an operation, and that operation does become done.
    // Waiting code must therefore look at Succeeded as well, since IsDone alone does not tell
    // success from failure.
    AsyncOperationRef op = scenes().LoadSceneAsync("Nowhere");
    host.RunUntil([&] { return op->IsDone(); }, 10);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_TRUE(log.Contains("Nowhere", LogKind::Error));
    AsyncOperationRef unload = scenes().UnloadSceneAsync("Nowhere");
    // Unlike the load above, unloading an unknown name is done on return, with no frame run in
    // between.
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Succeeded());
    // A scene file without an object list loads as an empty scene, with a log line.
    EXPECT_NE(scenes().LoadScene("NoObjects"), nullptr);
    EXPECT_TRUE(log.Contains("objects", LogKind::Error));
    // The failed loads added nothing: the count is the main scene plus NoObjects.
    EXPECT_EQ(scenes().SceneCount(), 2u);
}

TEST_F(Scenes, NewObjectsGoToTheActiveScene) {
    Scene* level = scenes().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    // Loading Level did not make it active, so this object still goes to the main scene.
    EXPECT_EQ(world.CreateObject("Before")->GetScene(), mainScene);
    EXPECT_TRUE(scenes().SetActiveScene(level));
    EXPECT_EQ(scenes().GetActiveScene(), level);
    GameObject* made = world.CreateObject("After");
    EXPECT_EQ(made->GetScene(), level);
    // A child lives in its parent's scene, wherever the parent is.
    GameObject* gang = world.FindObjectByName("Gang");
    GameObject* root = world.CreateObject("Root");
    root->GetTransform()->SetParent(world.CreateObject("InMain", nullptr)->GetTransform());
    // The parent passed here lives in Level, and the child must end up in that same scene.
    EXPECT_EQ(world.CreateObject("Child", gang->GetTransform())->GetScene(), level);
    // Null is refused and reported through the return value.
    EXPECT_FALSE(scenes().SetActiveScene(nullptr));
}

// The loop has no exit, so the task ends just when something outside stops it. The counter is
// reached through a pointer across suspensions, so the int must outlive the task.
TimedTask Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await WaitForSeconds{0.05f};
    }
}

TEST_F(Scenes, UnloadingDestroysTheScenesObjectsAndStopsTheirTasks) {
    Scene* level = scenes().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    host.RunFrames(1);
    // These references turn false once their targets are destroyed, which a raw pointer cannot
    // show. After the unload the raw level pointer must not be dereferenced.
    Ref<Scene> levelRef(level);
    Ref<GameObject> gang(world.FindObjectByName("Gang"));
    Ref<GameObject> member(world.FindObjectByName("Member"));
    int steps = 0;
    gang->GetComponent<Probe>()->StartTask(Forever(&steps));
    // The main scene is still active, so this object lives outside the scene being unloaded and
    // must be left alone.
    GameObject* survivor = world.CreateObject("Survivor");
    // Drops the create and enable lines from the load, so that the exact journal comparisons below
    // see just the teardown.
    Events().clear();

    AsyncOperationRef op = scenes().UnloadSceneAsync(level);
    EXPECT_TRUE(gang) << "an async unload waits for the scene-operations stage";
    host.RunFrames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(Only("gang:"), (Journal{"gang:disable", "gang:destroy"}));
    EXPECT_EQ(Only("member:"), (Journal{"member:disable", "member:destroy"}));
    EXPECT_FALSE(gang);
    EXPECT_FALSE(member);
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(scenes().SceneCount(), 1u);
    EXPECT_EQ(scenes().GetSceneByName("Level"), nullptr);
    // Both markers came from Level, so a type search must now find none.
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.FindObjectByName("Survivor"), survivor);
    // The count is taken after the unload and compared after ten more frames, the time in which a
    // leftover task would wake and add to it.
    const int stepsAtUnload = steps;
    host.RunFrames(10);
    EXPECT_EQ(steps, stepsAtUnload) << "a task owned in the unloaded scene never resumes";
}

TEST_F(Scenes, UnloadingTheActiveSceneMovesTheActiveSceneOn) {
    Scene* level = scenes().LoadScene("Level");
    scenes().SetActiveScene(level);
    // This form acts at once, with no frame run before the checks. It leaves level dangling, so
    // the pointer is not used again.
    scenes().UnloadSceneNow(*level);
    EXPECT_EQ(scenes().GetActiveScene(), mainScene);
    EXPECT_EQ(world.CreateObject("Later")->GetScene(), mainScene);
}

TEST_F(Scenes, ObjectsMadeByHooksDuringAnUnloadNeverPointAtTheGoneScene) {
    // A destroy hook that spawns (an effect, a delayed call's carrier) while its own scene goes away.
    Scene* level = scenes().LoadScene("Level");
    // With Level active, objects created without a parent would go to the very scene that is being
    // torn down, which is the case under test.
    scenes().SetActiveScene(level);
    Ref<GameObject> spawned;
    Ref<GameObject> spawnedOnDisable;
    // The action receives the name of the hook being run. It captures the local references by
    // address, so it must not be called after this test body has ended; the unload below destroys
    // its owner before that.
    world.FindObjectByName("Gang")->GetComponent<Probe>()->action = [&](Probe&, const std::string& hook) {
        if (hook == "disable") spawnedOnDisable = world.CreateObject("FromDisable");
        if (hook == "destroy") spawned = world.CreateObject("FromDestroy");
    };
    scenes().UnloadSceneNow(*level);
    // Either outcome is allowed for a spawned object: destroyed along with the scene, or alive in
    // a loaded one. What must not happen is an object left pointing at the unloaded scene.
    for (const Ref<GameObject>& made : {spawned, spawnedOnDisable}) {
        if (!made) continue;  // taken down with the scene: fine
        Scene* scene = made->GetScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->IsLoaded());
        EXPECT_EQ(scene, mainScene);
    }
    host.RunFrames(2);
    world.ForEachObject([&](GameObject& object) {
        // Inside a lambda this assertion returns from the lambda alone. It protects the next line
        // from a null scene, and the walk goes on to the next object.
        ASSERT_NE(object.GetScene(), nullptr);
        EXPECT_TRUE(object.GetScene()->IsLoaded()) << object.Name();
    });
}

TEST_F(Scenes, ASingleLoadReplacesEveryScene) {
    GameObject* old = world.CreateObject("Old");
    // The probe makes the teardown of the old scene's object visible in the journal.
    AddProbe(*old, "old");
    AsyncOperationRef op = scenes().LoadSceneAsync("Level", LoadSceneMode::Single);
    host.RunUntil([&] { return op->IsDone(); }, 10);
    // A count of 1 with Level active means the main scene is gone too, so mainScene must not be
    // used after this point.
    EXPECT_EQ(scenes().SceneCount(), 1u);
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Level");
    EXPECT_EQ(Only("old:").back(), "old:destroy");
}

TEST_F(Scenes, TheFirstActiveObjectOfATypeIsFoundAcrossScenesSkippingInactiveOnes) {
    Scene* level = scenes().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    // "Hidden" (inactive, value 1) comes after "Gang" (value 7) in the file; make a main-scene one too.
    GameObject* inMainInactive = world.CreateObject("MainInactive");
    inMainInactive->AddComponent<Marker>()->value = 2;
    inMainInactive->SetActive(false);
    Marker* found = world.FindFirstObjectOfType<Marker>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 7);
    // Three markers exist at this point, with values 7, 1 and 2, but the last two sit on inactive
    // objects and are left out.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    world.FindObjectByName("Gang")->SetActive(false);
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>(), nullptr);
    // With Gang switched off no marker was found; switching this one on must bring it back into
    // the search at once, without a frame being run.
    inMainInactive->SetActive(true);
    ASSERT_NE(world.FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(world.FindObjectByName("Hidden"), nullptr) << "name searches skip inactive objects too";
}

TEST_F(Scenes, ScenesAreNamedByTheirFilesInTheContentFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("gr_scenes_" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes" / "Levels");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the world reads it. The file sits one folder deeper than Broken.json, yet both
    // are found by file name alone.
    std::ofstream(root / "Scenes" / "Levels" / "Level7.json") << kLevel;
    std::ofstream(root / "Scenes" / "Broken.json") << "{ not json";
    {
        // The world lives in an inner block so that it is gone before its content folder is
        // removed.
        World local;
        local.SetContentRoot(root.string());
        TestSupport::LogCapture log;
        EXPECT_TRUE(local.Scenes().HasScene("Level7"));
        // A scene counts as known even when its text cannot be parsed; the error comes up when it
        // is loaded.
        EXPECT_TRUE(local.Scenes().HasScene("Broken"));
        Scene* scene = local.Scenes().LoadScene("Level7");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(local.Scenes().GetActiveScene(), scene) << "the first loaded scene becomes active";
        EXPECT_NE(local.FindObjectByName("Member"), nullptr);
        EXPECT_EQ(local.Scenes().LoadScene("Broken"), nullptr);
        EXPECT_TRUE(log.Contains("Broken.json", LogKind::Error));
    }
    fs::remove_all(root);
}

}  // namespace

namespace {

// These tests build and destroy a second world of their own next to the fixture's, so they do not
// need Level registered in the fixture's world.
class ScenesEnding : public EngineFixture {};

TEST_F(ScenesEnding, AWorldThatEndsWithALoadInFlightLeavesNothingBehind) {
    auto local = std::make_unique<World>();
    local->Scenes().CreateScene("Main");
    local->Scenes().RegisterScene("Level", Json::parse(kLevel));
    AsyncOperationRef op = local->Scenes().LoadSceneAsync("Level");
    // The host is given the world by reference, so no frame may be run on it once local has been
    // reset.
    HeadlessHost run(*local, 0.02f);
    run.RunFrames(2);  // built, not yet added
    // Guards the frame count above: if loading became quicker, the scene would already be added
    // and the test would no longer cover a load in flight.
    ASSERT_FALSE(op->IsDone());
    // The operation handle is still held here, so the world goes away while both the load and a
    // handle to it exist.
    local.reset();
    EXPECT_TRUE(Only("gang:").empty()) << "objects never activated get no hooks";
}

TEST_F(ScenesEnding, AWorldThatEndsTearsDownEveryScenesObjectsWithTheirHooks) {
    auto local = std::make_unique<World>();
    local->Scenes().CreateScene("Main");
    local->Scenes().RegisterScene("Level", Json::parse(kLevel));
    local->Scenes().LoadScene("Level");
    // Level was loaded additively and Main stayed active, so Loose and Gang sit in different
    // scenes and both must be torn down.
    local->CreateObject("Loose")->AddComponent<Probe>("loose");
    Events().clear();
    // No frame runs after this, so the disable and destroy hooks have to run within the world's
    // own destruction.
    local.reset();
    EXPECT_EQ(Only("gang:"), (Journal{"gang:disable", "gang:destroy"}));
    EXPECT_EQ(Only("loose:"), (Journal{"loose:disable", "loose:destroy"}));
    EXPECT_EQ(World::Current(), &world) << "the previous world is current again";
}

}  // namespace
