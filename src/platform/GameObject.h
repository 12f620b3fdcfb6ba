#pragma once
// A scene object: name, tag, layer, active flag, a transform and an ordered list of components that
// it owns. Objects themselves are owned by the world; reach them through Ref<GameObject>.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace Platform {

class Scene;
class World;
class ObjectBehaviour;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int32_t Layer() const { return m_Layer; }
    // Layers are 0..31; anything else is logged and ignored.
    void SetLayer(int32_t layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }
    World* GetWorld() const { return m_World; }
    // Template objects sit outside every scene; they are only copied, never run.
    bool IsTemplate() const { return m_IsTemplate; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }
    // Adds a component made elsewhere (content loading, cloning).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) found.push_back(t);
        return found;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (size_t i = 0; i < m_Transform->ChildCount(); ++i)
            if (T* found =
                    m_Transform->GetChild(i)->GetGameObject()->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = m_Transform; t; t = t->Parent()) {
            const GameObject* object = t->GetGameObject();
            if (!includeInactive && !object->m_ActiveInHierarchy) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // Behaviours in the component list, live or waiting to be freed: contact reports skip an object
    // with none (a bullet with only its collider) without walking its components.
    bool HasBehaviours() const { return m_BehaviourBits != 0; }
    // Hints for contact reports, which reach thousands of objects a step in an order the cache cannot
    // guess: start loading the slot of the first behaviour in the component list, or (once that has
    // had time to arrive) the behaviour itself. Change nothing.
    void PrefetchBehaviourSlot() const {
        if (const size_t i = NextBehaviourIndex(0); i < m_Components.size())
            __builtin_prefetch(&m_Components[i]);
    }
    void PrefetchBehaviour() const {
        if (const size_t i = NextBehaviourIndex(0); i < m_Components.size())
            __builtin_prefetch(m_Components[i].get());
    }
    // The first index at or after i whose component may be a behaviour, or a number past the list:
    // contact reports visit only those, without reading the transform and colliders in between.
    size_t NextBehaviourIndex(size_t i) const {
        if (i >= kLastBehaviourBit) return (m_BehaviourBits >> kLastBehaviourBit) ? i : m_Components.size();
        const uint64_t later = m_BehaviourBits & (~uint64_t{0} << i);
        return later ? static_cast<size_t>(std::countr_zero(later)) : m_Components.size();
    }

private:
    // Bit i: component i is a behaviour; the last bit stands for every component from its index on.
    static constexpr size_t kLastBehaviourBit = 63;
    static uint64_t BehaviourBit(size_t index) { return uint64_t{1} << std::min(index, kLastBehaviourBit); }
    void RebuildBehaviourBits();
    void OnIdReleased() override { m_IdReleased = true; }

    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (T* t : GetComponents<T>())
            found.push_back(t);
        for (size_t i = 0; i < m_Transform->ChildCount(); ++i)
            m_Transform->GetChild(i)->GetGameObject()->CollectInChildren(found, includeInactive);
    }

    // What the physics step reads of every collider's object at every step (world, flags, transform)
    // shares the object's first cache line; the names come after.
    World* m_World;
    int32_t m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;  // set by the world once the object is placed and built
    bool m_IsTemplate = false;
    bool m_Building = false;  // hooks wait until a load or copy has finished building the object
    bool m_Destroyed = false;
    // Its id released (set with it): asked before every hook a contact report delivers, where the
    // object table would be one more cache miss.
    bool m_IdReleased = false;
    uint64_t m_BehaviourBits = 0;
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;  // == m_Components[0]
    std::vector<std::unique_ptr<Component>> m_Components;
    int32_t m_WorldIndex = -1;
    std::string m_Name;
    std::string m_Tag = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_GameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Platform
