/*
 * Checks the rules by which a component type keeps one registered instance. A component registers
 * in its creation hook; Instance falls back to a search when nothing is registered, while Exists
 * only reports. A second instance is refused with a warning, yet goes on running. The instance is
 * asked for through the type and not through a world, so several tests make sure that it reads
 * empty once its object, scene or world is gone.
 */
#include "core/SingletonComponent.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/TypeRegistry.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Utilities::SingletonComponent;
using Platform::LogKind;
using TestSupport::LogCapture;

// Keeps the inherited creation hook and so registers when added. The counter shows whether a
// refused duplicate still gets its updates.
struct Manager final : SingletonComponent<Manager> {
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

// A singleton whose creation hook does not register, found by the first lookup instead.
struct LateManager final : SingletonComponent<LateManager> {
    void OnCreate() override {}
};

// A singleton that lives in a level scene and so registers again with every level.
struct LevelManager final : SingletonComponent<LevelManager> {};

std::string DuplicateWarning(const std::string& typeName) {
    return "[SingletonComponent] Instance already set for type " + typeName;
}

class SingletonComponentTest : public CoreTest::CoreFixture {
protected:
    static void SetUpTestSuite() {
        // Scene data names components by string, so the type must be in the registry before a
        // level loads. The registry is global, so once per suite is enough.
        Platform::TypeRegistry::Global().AddComponent<LevelManager>("CoreTest.LevelManager");
    }

    void RegisterLevel(const std::string& name) {
        world.Scenes().RegisterScene(name, Platform::ParseJson(R"({"objects": [
            {"name": "Level Manager", "components": [{"type": "CoreTest.LevelManager"}]}]})"));
    }
    // The operation needs frames to finish. Done does not mean succeeded, so both are checked.
    void Unload(const std::string& name) {
        auto operation = world.Scenes().UnloadSceneAsync(name);
        ASSERT_TRUE(host.RunUntil([&] { return operation->IsDone(); }, 10));
        ASSERT_TRUE(operation->Succeeded());
    }
    // A fatal assertion in here ends only this helper and not the calling test, so the caller has
    // to check the state again before it uses the instance.
    void Load(const std::string& name) {
        auto operation = world.Scenes().LoadSceneAsync(name);
        ASSERT_TRUE(host.RunUntil([&] { return operation->IsDone(); }, 10));
        ASSERT_TRUE(operation->Succeeded());
    }
};

TEST_F(SingletonComponentTest, FirstCreatedRegistersAndDuplicateWarnsButKeepsRunning) {
    LogCapture log;
    auto* first = world.CreateObject("First")->AddComponent<Manager>();
    // Counted before the second object exists, so the one warning expected below can only come
    // from the duplicate.
    EXPECT_EQ(log.Count(LogKind::Warning), 0u);
    auto* second = world.CreateObject("Second")->AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(Manager::Exists());
    ASSERT_EQ(log.Count(LogKind::Warning), 1u);
    EXPECT_EQ(log.lines.back().text, DuplicateWarning(Platform::TypeNameOf<Manager>()));
    EXPECT_NE(log.lines.back().text.find("Manager"), std::string::npos);

    // Asking again reports the duplicate again and still leaves the first registered.
    EXPECT_FALSE(second->SetInstance());
    // The result says whether this component is the instance, so repeating the call on the
    // registered one gives true again.
    EXPECT_TRUE(first->SetInstance());
    EXPECT_EQ(Manager::Instance(), first);

    host.RunFrames(2);
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(second->updates, 2);
    EXPECT_TRUE(second->IsActiveAndEnabled());
}

TEST_F(SingletonComponentTest, SecondComponentOnTheSameObjectIsADuplicateToo) {
    LogCapture log;
    Platform::GameObject* object = world.CreateObject("Managers");
    auto* first = object->AddComponent<Manager>();
    auto* second = object->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(log.Contains(DuplicateWarning(Platform::TypeNameOf<Manager>()), LogKind::Warning));
    EXPECT_FALSE(second->SetInstance());
}

TEST_F(SingletonComponentTest, NoObjectMeansEmptyAndExistsNeverSearches) {
    EXPECT_FALSE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), nullptr);

    // Not registered by its creation hook: Exists stays false until a lookup finds it.
    auto* late = world.CreateObject("Late")->AddComponent<LateManager>();
    EXPECT_FALSE(LateManager::Exists());
    // This lookup finds the component and also registers it, which is why Exists turns true right
    // after.
    EXPECT_EQ(LateManager::Instance(), late);
    EXPECT_TRUE(LateManager::Exists());
}

TEST_F(SingletonComponentTest, LookupSkipsInactiveObjects) {
    Platform::GameObject* object = world.CreateObject("Late");
    object->SetActive(false);
    auto* late = object->AddComponent<LateManager>();
    // A search that finds nothing must not settle the answer: once the object is active, the same
    // call succeeds.
    EXPECT_EQ(LateManager::Instance(), nullptr);
    EXPECT_FALSE(LateManager::Exists());
    object->SetActive(true);
    EXPECT_EQ(LateManager::Instance(), late);
}

TEST_F(SingletonComponentTest, DestroyedInstanceReadsEmptyAndTheRemainingDuplicateIsFound) {
    Platform::GameObject* firstObject = world.CreateObject("First");
    firstObject->AddComponent<Manager>();
    auto* second = world.CreateObject("Second")->AddComponent<Manager>();
    world.Destroy(firstObject);
    // The second was refused when it was created and is not promoted by the destruction, so
    // nothing is registered until Instance searches.
    EXPECT_FALSE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_TRUE(Manager::Exists());
}

TEST_F(SingletonComponentTest, LevelSceneSingletonRegistersAgainWithEveryLevel) {
    RegisterLevel("Level1");
    RegisterLevel("Level2");
    // Compared by id: a freed object's address may well be reused by the next level's one.
    Platform::ObjectId previous{};
    // Level1 comes twice, so that loading a scene again is covered as well as loading a new one.
    for (const char* level : {"Level1", "Level2", "Level1"}) {
        SCOPED_TRACE(level);
        LogCapture log;
        Load(level);
        ASSERT_TRUE(LevelManager::Exists());
        LevelManager* current = LevelManager::Instance();
        ASSERT_NE(current, nullptr);
        // In the first round this compares with a default id, which a live component must not
        // have.
        EXPECT_FALSE(current->Id() == previous);
        // Copied now, because current must not be read after the unload.
        const Platform::ObjectId currentId = current->Id();
        EXPECT_EQ(current->GetGameObject()->GetScene()->Name(), level);
        EXPECT_EQ(log.Count(LogKind::Warning), 0u) << "a new level's singleton is not a duplicate";

        Unload(level);
        EXPECT_FALSE(LevelManager::Exists());
        EXPECT_EQ(LevelManager::Instance(), nullptr);
        previous = currentId;
    }
}

TEST_F(SingletonComponentTest, InstanceOfAWorldThatEndedReadsEmpty) {
    {
        // Leaving the block destroys this world and the Manager in it, while the fixture's own
        // world lives on.
        Platform::World other;
        other.Scenes().CreateScene("Main");
        other.CreateObject("Old")->AddComponent<Manager>();
        ASSERT_TRUE(Manager::Exists());
    }
    EXPECT_FALSE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), nullptr);
    // A registration left over from the ended world would turn this component into a duplicate.
    auto* fresh = world.CreateObject("New")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), fresh);
}

}  // namespace
