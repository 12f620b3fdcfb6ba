// The object pooler: creation fills the pool with numbered inactive copies, requests hand out free
// copies and grow the pool only when allowed, a shared container's copies count towards the size and
// the container moves under the pool parent, and a pooler without a template warns and gives none.

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"
#include "runner/ObjectPooler.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Plugins::Pool::ObjectPooler;

// Gives each test a world with one registered "Coin" template and a "Pools" transform that stands
// as the pool parent. The tests call the poolers directly and run no frames, so what they see is
// the effect of activation and of the calls alone.
class ObjectPoolerTest : public ::testing::Test {
protected:
    ObjectPoolerTest() {
        world.Scenes().CreateScene("Main");
        coin = world.Templates().Register("Coin", Platform::Json::parse(R"({"name": "Coin"})"));
        parent = world.CreateObject("Pools")->GetTransform();
    }
    // Set up while inactive, as content would be, so that creation fills the pool.
    ObjectPooler* MakePooler(int32_t size, bool canExpand, bool shared = false,
                             const std::string& name = "Coins") {
        Platform::GameObject* object = world.CreateObject(name);
        object->SetActive(false);
        auto* pooler = object->AddComponent<ObjectPooler>();
        pooler->ObjectToPool = {"Coin", Platform::Ref<Platform::GameObject>(coin)};
        pooler->PoolSize = size;
        pooler->PoolCanExpand = canExpand;
        pooler->MutualizeWaitingPools = shared;
        pooler->m_PoolParent = parent;
        object->SetActive(true);
        return pooler;
    }

    // The host is built from the world, and members are initialised in declaration order, so the
    // world must stay above it.
    Platform::World world;
    Platform::HeadlessHost host{world, 0.02f};
    Platform::GameObject* coin = nullptr;
    Platform::Transform* parent = nullptr;
};

TEST_F(ObjectPoolerTest, AFullPoolGrowsOnlyWhenAllowed) {
    for (bool canExpand : {false, true}) {
        SCOPED_TRACE(canExpand);
        // Both poolers live in the same world, so each round gets its own name; the container's
        // name is made from it and is checked below.
        ObjectPooler* pooler = MakePooler(20, canExpand, false, canExpand ? "Growing" : "Fixed");
        ASSERT_EQ(pooler->PooledObjects().size(), 20u);
        EXPECT_EQ(pooler->m_Pool()->GetGameObject()->Name(),
                  std::string("[SimpleObjectPooler] ") + (canExpand ? "Growing" : "Fixed"));
        for (int32_t i = 0; i < 20; ++i) {
            Platform::GameObject* copy = pooler->GetPooledObject();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->Name(), "Coin-" + std::to_string(i));
            EXPECT_FALSE(copy->ActiveSelf());
            // A copy counts as taken only while it is active. Left inactive, Coin-0 would be
            // handed out again and the name check would fail at i = 1.
            copy->SetActive(true);
        }
        Platform::GameObject* extra = pooler->GetPooledObject();
        if (!canExpand) {
            EXPECT_EQ(extra, nullptr);
            EXPECT_EQ(pooler->PooledObjects().size(), 20u);
        } else {
            ASSERT_NE(extra, nullptr);
            // The first twenty copies are numbered 0 to 19, so the one made on demand continues
            // with 20, and both the pooler's list and the container's list hold it.
            EXPECT_EQ(extra->Name(), "Coin-20");
            EXPECT_EQ(pooler->PooledObjects().size(), 21u);
            EXPECT_EQ(pooler->m_Pool()->PooledGameObjects.size(), 21u);
        }
    }
}

TEST_F(ObjectPoolerTest, ACopyIsFreeAgainOnceItsUserDeactivatesIt) {
    ObjectPooler* pooler = MakePooler(2, false);
    Platform::GameObject* first = pooler->GetPooledObject();
    first->SetActive(true);
    Platform::GameObject* second = pooler->GetPooledObject();
    EXPECT_NE(first, second);
    second->SetActive(true);
    first->SetActive(false);
    // Both copies of this fixed pool were in use, so the only possible answer is the one just
    // switched off. Nothing is handed back by a call: deactivating is the return.
    EXPECT_EQ(pooler->GetPooledObject(), first);
}

TEST_F(ObjectPoolerTest, ASharedContainersCopiesCountTowardsThePoolSize) {
    ObjectPooler* a = MakePooler(3, false, true);
    // Both poolers keep the default name and the same parent, and the second finds the first one's
    // container. It lacks only 5 - 3 = 2 copies, which become Coin-3 and Coin-4.
    ObjectPooler* b = MakePooler(5, false, true);
    EXPECT_EQ(a->m_Pool(), b->m_Pool());
    EXPECT_EQ(b->PooledObjects().size(), 5u) << "three taken over, two made";
    EXPECT_EQ(b->m_Pool()->PooledGameObjects.size(), 5u);
    EXPECT_EQ(b->PooledObjects()[4]->Name(), "Coin-4");
    EXPECT_EQ(b->m_Pool()->GetTransform()->Parent(), parent);
}

TEST_F(ObjectPoolerTest, WithoutATemplateNothingIsPooled) {
    Platform::GameObject* object = world.CreateObject("Empty");
    // The object is already active here, unlike in MakePooler, so the pooler comes up with
    // ObjectToPool still unset.
    auto* pooler = object->AddComponent<ObjectPooler>();
    EXPECT_EQ(pooler->m_Pool(), nullptr) << "filling does nothing without a template";
    // Capturing starts after the component is added, so the warning found below comes from the
    // explicit request.
    TestSupport::LogCapture log;
    EXPECT_EQ(pooler->AddOneObjectToThePool(), nullptr);
    EXPECT_TRUE(log.Contains("Empty", Platform::LogKind::Warning));
    EXPECT_TRUE(log.Contains("no object to pool"));
}

}  // namespace
