/*
 * Fills a list of inactive copies and serves requests from it. A copy counts as free while it is
 * inactive in the hierarchy, so nothing is handed back explicitly: deactivating it is enough. New
 * copies are entered both in this pooler's list and in the container, where a pooler sharing it
 * can find them.
 */
#include "runner/ObjectPooler.h"

#include "platform/Log.h"
#include "platform/World.h"

namespace Corvane::Plugins::Pool {

std::string ObjectPooler::DetermineObjectPoolName() const {
    return "[SimpleObjectPooler] " + GetGameObject()->Name();
}

void ObjectPooler::FillObjectPool() {
    if (!ObjectToPool) return;
    CreateWaitingPool();
    m_PooledObjects.clear();
    int32_t count = PoolSize;
    if (Platform::ObjectPool* pool = WaitingPool()) {
        // A shared container may already hold copies made by another pooler: they count towards ours.
        pool->Prune();
        m_PooledObjects = pool->PooledGameObjects;
        if (Platform::GameObject* container = WaitingPoolObject())
            container->GetTransform()->SetParent(m_PoolParent.Get(), true);
        // With PoolSize 20 and 5 copies present, 15 are made; with 25 present the count is -5 and
        // the loop does not run.
        count -= static_cast<int32_t>(m_PooledObjects.size());
    }
    for (int32_t i = 0; i < count; ++i)
        if (!AddOneObjectToThePool()) break;
}

// The copy is returned still inactive: the caller must activate it, or the next request gets the
// same one. References to destroyed copies are skipped.
Platform::GameObject* ObjectPooler::GetPooledObject() {
    for (const Platform::Ref<Platform::GameObject>& copy : m_PooledObjects)
        if (Platform::GameObject* object = copy.Get(); object && !object->ActiveInHierarchy()) return object;
    return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

Platform::GameObject* ObjectPooler::AddOneObjectToThePool() {
    const Platform::GameObject* source = ObjectToPool.Get();
    if (!source) {
        Platform::Log::Warning("ObjectPooler on '" + GetGameObject()->Name() + "' has no object to pool");
        return nullptr;
    }
    if (!WaitingPool()) CreateWaitingPool();
    Platform::ObjectPool* pool = WaitingPool();
    Platform::GameObject* container = WaitingPoolObject();
    Platform::World& world = *GetGameObject()->GetWorld();
    Platform::GameObject* copy =
        world.Instantiate(*source, NestWaitingPool && container ? container->GetTransform() : nullptr);
    copy->SetActive(false);
    // The number is the list's size before the copy is added, so the first is 0.
    copy->SetName(source->Name() + "-" + std::to_string(m_PooledObjects.size()));
    const Platform::Ref<Platform::GameObject> handle(copy);
    m_PooledObjects.push_back(handle);
    if (pool) pool->PooledGameObjects.push_back(handle);
    return copy;
}

}  // namespace Corvane::Plugins::Pool
