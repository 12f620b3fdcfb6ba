/*
 * Checks how a pool of ready-made copies is filled, lent out, grown, shared and torn down.
 * MakePooler activates its object only once the pooler is configured, because activation fills the
 * pool. After that a copy's active flag is the whole lending state: GetPooledObject returns an
 * inactive copy, the user activates it to claim it, and deactivating it gives it back.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"
#include "platform/pool/SimpleObjectPooler.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        world.Scenes().CreateScene("Main");
        // The registered template is the source of every copy, and its name is the stem of theirs:
        // Bill-0, Bill-1 and so on.
        bill = world.Templates().Register("Bill", Json::parse(R"({"name": "Bill"})"));
    }

    // Set up before it is created, as content would, so that creation fills the pool.
    SimpleObjectPooler* MakePooler(int32_t size, bool canExpand, bool mutualize = false, bool nest = true,
                                   const std::string& name = "Pooler") {
        GameObject* object = world.CreateObject(name);
        object->SetActive(false);
        auto* pooler = object->AddComponent<SimpleObjectPooler>();
        pooler->GameObjectToPool = {"Bill", Ref<GameObject>(bill)};
        pooler->PoolSize = size;
        pooler->PoolCanExpand = canExpand;
        pooler->MutualizeWaitingPools = mutualize;
        pooler->NestWaitingPool = nest;
        object->SetActive(true);
        return pooler;
    }

    World world;
    HeadlessHost host{world, 0.1f};
    GameObject* bill = nullptr;
};

}  // namespace

TEST_F(PoolFixture, CreationFillsTheContainerWithInactiveNumberedCopies) {
    ASSERT_NE(bill, nullptr);
    SimpleObjectPooler* pooler = MakePooler(3, false);
    ObjectPool* pool = pooler->WaitingPool();
    ASSERT_NE(pool, nullptr);
    // The container is named after the pooler's object, which is why poolers on objects of the
    // same name can find a common one.
    EXPECT_EQ(pool->GetGameObject()->Name(), "[SimpleObjectPooler] Pooler");
    ASSERT_EQ(pool->PooledGameObjects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* copy = pool->PooledGameObjects[i].Get();
        EXPECT_EQ(copy->Name(), "Bill-" + std::to_string(i));
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform()->Parent(), pool->GetTransform());
    }
}

TEST_F(PoolFixture, HandsOutInactiveCopiesUntilExhausted) {
    SimpleObjectPooler* pooler = MakePooler(2, false);
    GameObject* first = pooler->GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pooler->GetPooledObject(), first) << "a copy stays free until its user activates it";
    first->SetActive(true);
    GameObject* second = pooler->GetPooledObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->SetActive(true);
    // With expansion off, a pool whose copies are all active gives null, so callers must be ready
    // for it.
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    first->SetActive(false);  // handed back
    EXPECT_EQ(pooler->GetPooledObject(), first);
}

TEST_F(PoolFixture, AnExpandingPoolGrowsByOneCopyPerRequest) {
    SimpleObjectPooler* pooler = MakePooler(2, true);
    for (int i = 0; i < 2; ++i)
        pooler->GetPooledObject()->SetActive(true);
    // Both copies are active, so this request has to make a third. Numbering goes on from the two
    // already there, hence Bill-2.
    GameObject* extra = pooler->GetPooledObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Name(), "Bill-2");
    EXPECT_EQ(pooler->WaitingPool()->PooledGameObjects.size(), 3u);
}

TEST_F(PoolFixture, PoolsWithTheSameNameShareOneContainerWhenMutualised) {
    // Both poolers keep the default object name. The first fills the container with 3 copies and
    // the second adds 4 - 3 = 1.
    SimpleObjectPooler* a = MakePooler(3, false, true);
    SimpleObjectPooler* b = MakePooler(4, false, true);
    ASSERT_EQ(a->WaitingPool(), b->WaitingPool());
    // The second pooler only tops the shared list up to its own size.
    EXPECT_EQ(b->WaitingPool()->PooledGameObjects.size(), 4u);
    SimpleObjectPooler* c = MakePooler(1, false, false);
    EXPECT_NE(c->WaitingPool(), a->WaitingPool()) << "not shared unless asked";
}

TEST_F(PoolFixture, WithoutNestingCopiesStandAtTheSceneRoot) {
    // The last argument turns nesting off. The copy is still handed out, so the pool does not
    // depend on its copies being children of the container.
    SimpleObjectPooler* pooler = MakePooler(1, false, false, false);
    GameObject* copy = pooler->GetPooledObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
}

TEST_F(PoolFixture, DestroyingThePoolRemovesCopiesAndContainer) {
    SimpleObjectPooler* pooler = MakePooler(2, false);
    // These references turn false once their objects are destroyed. No frame runs before the
    // checks, so the destruction has to take effect within the call itself.
    Ref<GameObject> copy(pooler->GetPooledObject());
    Ref<GameObject> container(pooler->WaitingPoolObject());
    pooler->DestroyObjectPool();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(container);
    EXPECT_EQ(pooler->WaitingPool(), nullptr);
    // Filling again makes a new pool.
    pooler->FillObjectPool();
    ASSERT_NE(pooler->WaitingPool(), nullptr);
    EXPECT_EQ(pooler->WaitingPool()->PooledGameObjects.size(), 2u);
}

TEST_F(PoolFixture, NothingToPoolIsWarnedAndGivesNone) {
    TestSupport::LogCapture log;
    SimpleObjectPooler* pooler = MakePooler(2, true);
    pooler->GameObjectToPool = {};
    // Activation already made two copies, and clearing the template does not remove them. Without
    // this call GetPooledObject could still hand one out.
    pooler->DestroyObjectPool();
    EXPECT_EQ(pooler->AddOneObjectToThePool(), nullptr);
    // Expansion is on, yet with no template there is nothing to copy, so the request gives null.
    EXPECT_EQ(pooler->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("has no object to pool", LogKind::Warning));
}
