#pragma once
// Component: anything attached to a scene object. Its owner outlives it (the object owns its
// components), so the owner pointer is safe to follow while the component is alive.

#include <string>
#include <vector>

#include "platform/Object.h"

namespace Platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    // Set once by ObjectBehaviour's constructors: contact reports and activation walk every component
    // of an object, and a flag read is far cheaper there than a dynamic_cast per component.
    bool IsBehaviour() const { return m_IsBehaviour; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    // A component is copied only through its field list (TypeRegistry's clone, FieldCopy.h).
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectBehaviour;
    GameObject* m_GameObject = nullptr;
    bool m_IsBehaviour = false;
};

}  // namespace Platform
