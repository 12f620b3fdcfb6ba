#pragma once
// A pool of inactive copies of one template on the engine's pooler base. Filling makes PoolSize
// copies, fewer when the base hands over a shared container that already holds some (then the
// container moves under m_PoolParent); a request gets the first inactive copy, or a new one when all
// are in use and PoolCanExpand. Copies are named after the template with their number ("Coin-0").

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Transform.h"
#include "platform/pool/ObjectPoolerBase.h"

namespace Corvane::Plugins::Pool {

class ObjectPooler : public Platform::ObjectPoolerBase {
public:
    Platform::TemplateRef<Platform::GameObject> ObjectToPool;
    Platform::Ref<Platform::Transform> m_PoolParent;
    int32_t PoolSize = 20;
    bool PoolCanExpand = true;

    ObjectPooler() = default;
    std::string DetermineObjectPoolName() const override;
    void FillObjectPool() override;
    Platform::GameObject* GetPooledObject() override;
    // One more inactive copy, or null (with a warning) without a template.
    virtual Platform::GameObject* AddOneObjectToThePool();

    // The pool container.
    Platform::ObjectPool* m_Pool() const { return WaitingPool(); }
    const std::vector<Platform::Ref<Platform::GameObject>>& PooledObjects() const { return m_PooledObjects; }

    template <class V>
    void Fields(V& v) {
        ObjectPoolerBase::Fields(v);
        v("ObjectToPool", ObjectToPool);
        v("m_PoolParent", m_PoolParent);
        v("PoolSize", PoolSize);
        v("PoolCanExpand", PoolCanExpand);
    }

protected:
    std::vector<Platform::Ref<Platform::GameObject>> m_PooledObjects;  // the copies, in creation order
};

}  // namespace Corvane::Plugins::Pool
