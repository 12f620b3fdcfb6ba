#pragma once
// ObjectPoolerBase: a component that keeps inactive copies of something and hands them out. The base
// owns the container (an ObjectPool on an object named DetermineObjectPoolName()) and its sharing:
// with MutualizeWaitingPools, poolers whose pools have the same name use one container. With
// NestWaitingPool the copies are children of the container, otherwise they stand at the scene root.
// The pool is filled when the component is created; a copy is free while it is inactive.

#include <string>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/pool/ObjectPool.h"

namespace Platform {

class ObjectPoolerBase : public ObjectBehaviour {
public:
    bool MutualizeWaitingPools = false;
    bool NestWaitingPool = true;

    virtual std::string DetermineObjectPoolName() const;
    virtual void FillObjectPool() = 0;
    // An inactive copy, or null when there is none to give.
    virtual GameObject* GetPooledObject() = 0;
    // Destroys the copies and the container (a shared container goes for every pooler using it).
    virtual void DestroyObjectPool();

    ObjectPool* WaitingPool() const { return m_ObjectPool.Get(); }
    GameObject* WaitingPoolObject() const { return m_WaitingPool.Get(); }

    template <class V>
    void Fields(V& v) {
        v("MutualizeWaitingPools", MutualizeWaitingPools);
        v("NestWaitingPool", NestWaitingPool);
    }

protected:
    ObjectPoolerBase() = default;
    void OnCreate() override { FillObjectPool(); }
    // Finds the shared container or makes a new one; afterwards WaitingPool() is set.
    void CreateWaitingPool();

    Ref<ObjectPool> m_ObjectPool;
    Ref<GameObject> m_WaitingPool;
};

}  // namespace Platform
