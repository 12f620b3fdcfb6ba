/*
 * Compacts a pool's list in place, dropping references that no longer resolve and keeping the
 * others in order.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>

namespace Platform {

void ObjectPool::Prune() {
    PooledGameObjects.erase(std::remove_if(PooledGameObjects.begin(), PooledGameObjects.end(),
                                           [](const Ref<GameObject>& o) { return !o; }),
                            PooledGameObjects.end());
}

}  // namespace Platform
