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
    // Copies carry the editor fields only; the clone gets its own owner.
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_GameObject = nullptr;
};

}  // namespace Platform
