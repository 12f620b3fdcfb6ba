/*
 * Fills a container with inactive copies of one object and lends them out by scanning for an
 * inactive one. Filling and expanding both go through AddOneObjectToThePool, and a copy stays in
 * the list while in use, so deactivating it is all that returns it.
 */
#include "platform/pool/SimpleObjectPooler.h"

#include "platform/Log.h"
#include "platform/World.h"

namespace Platform {

std::string SimpleObjectPooler::DetermineObjectPoolName() const {
    return "[SimpleObjectPooler] " + GetGameObject()->Name();
}

void SimpleObjectPooler::FillObjectPool() {
    if (!GameObjectToPool) return;
    CreateWaitingPool();
    ObjectPool* pool = WaitingPool();
    if (!pool) return;
    pool->Prune();
    // Counting starts at the copies already present: a container holding 3 with PoolSize 5 gains
    // 2, and a shared one that is already full gains none.
    for (int32_t i = static_cast<int32_t>(pool->PooledGameObjects.size()); i < PoolSize; ++i)
        if (!AddOneObjectToThePool()) break;
}

GameObject* SimpleObjectPooler::GetPooledObject() {
    if (ObjectPool* pool = WaitingPool()) {
        // Pruning first lets the loop dereference each copy without a null test.
        pool->Prune();
        for (const Ref<GameObject>& copy : pool->PooledGameObjects)
            if (!copy->ActiveInHierarchy()) return copy.Get();
    }
    return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

GameObject* SimpleObjectPooler::AddOneObjectToThePool() {
    const GameObject* source = GameObjectToPool.Get();
    if (!source) {
        Log::Warning("SimpleObjectPooler on '" + GetGameObject()->Name() + "' has no object to pool");
        return nullptr;
    }
    if (!WaitingPool()) CreateWaitingPool();
    ObjectPool& pool = *WaitingPool();
    World& world = *GetGameObject()->GetWorld();
    GameObject* copy = world.Instantiate(*source, NestWaitingPool ? pool.GetTransform() : nullptr);
    copy->SetActive(false);
    // The suffix is the list size before the push, so the first copy ends in "-0".
    copy->SetName(source->Name() + "-" + std::to_string(pool.PooledGameObjects.size()));
    pool.PooledGameObjects.push_back(Ref<GameObject>(copy));
    return copy;
}

}  // namespace Platform
