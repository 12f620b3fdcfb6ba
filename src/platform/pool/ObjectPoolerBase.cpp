/*
 * Finds or makes the container that holds a pooler's copies, and tears it down again. The name
 * from DetermineObjectPoolName labels a new container and is also the key by which sharing poolers
 * find an existing one.
 */
#include "platform/pool/ObjectPoolerBase.h"

#include "platform/World.h"

namespace Platform {

std::string ObjectPoolerBase::DetermineObjectPoolName() const {
    return "[ObjectPooler] " + GetGameObject()->Name();
}

void ObjectPoolerBase::CreateWaitingPool() {
    World& world = *GetGameObject()->GetWorld();
    const std::string name = DetermineObjectPoolName();
    if (MutualizeWaitingPools) {
        // Searched even when this pooler already has a container, so a refill takes the first
        // match by name.
        for (ObjectPool* pool : world.FindObjectsOfType<ObjectPool>()) {
            if (pool->GetGameObject()->Name() == name) {
                m_ObjectPool = Ref<ObjectPool>(pool);
                m_WaitingPool = Ref<GameObject>(pool->GetGameObject());
                return;
            }
        }
    }
    // A container already made by this pooler is reused when filling again.
    if (m_ObjectPool) return;
    GameObject* container = world.CreateObject(name);
    m_WaitingPool = Ref<GameObject>(container);
    m_ObjectPool = Ref<ObjectPool>(container->AddComponent<ObjectPool>());
}

void ObjectPoolerBase::DestroyObjectPool() {
    ObjectPool* pool = m_ObjectPool.Get();
    if (!pool) return;
    World& world = *GetGameObject()->GetWorld();
    // Copies are destroyed one by one because without NestWaitingPool they are not children of the
    // container.
    for (const Ref<GameObject>& copy : pool->PooledGameObjects)
        if (copy) world.Destroy(copy.Get());
    pool->PooledGameObjects.clear();
    world.Destroy(pool->GetGameObject());
    m_ObjectPool.Reset();
    m_WaitingPool.Reset();
}

}  // namespace Platform
