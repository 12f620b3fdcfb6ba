#pragma once
// SimpleObjectPooler: a pool of copies of one template. Filling tops the container up to PoolSize
// copies (a shared container may already hold some); a request hands out the first inactive copy,
// or, when all are in use, a new one if PoolCanExpand, else none.

#include <string>

#include "platform/Json.h"
#include "platform/pool/ObjectPoolerBase.h"

namespace Platform {

class SimpleObjectPooler : public ObjectPoolerBase {
public:
    TemplateRef<GameObject> GameObjectToPool;
    int32_t PoolSize = 10;
    bool PoolCanExpand = true;

    SimpleObjectPooler() = default;
    std::string DetermineObjectPoolName() const override;
    void FillObjectPool() override;
    GameObject* GetPooledObject() override;
    // One more inactive copy in the pool, or null without a template.
    virtual GameObject* AddOneObjectToThePool();

    template <class V>
    void Fields(V& v) {
        ObjectPoolerBase::Fields(v);
        v("GameObjectToPool", GameObjectToPool);
        v("PoolSize", PoolSize);
        v("PoolCanExpand", PoolCanExpand);
    }
};

}  // namespace Platform
