#pragma once
// ObjectPool: the container of a pool's copies, a component on the pool's own scene object. Poolers
// that share waiting pools by name share one container, and so one list.

#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"

namespace Platform {

class ObjectPool final : public ObjectBehaviour {
public:
    std::vector<Ref<GameObject>> PooledGameObjects;

    // Forgets copies that were destroyed elsewhere.
    void Prune();

    template <class V>
    void Fields(V& v) {
        v("PooledGameObjects", PooledGameObjects);
    }
};

}  // namespace Platform
