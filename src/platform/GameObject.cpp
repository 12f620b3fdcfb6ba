/*
 * Creates an object around its Transform and keeps a bit mask of which component slots hold
 * behaviours. SetActive and Attach change the object first and then notify the world, which
 * therefore sees the new state.
 */
#include "platform/GameObject.h"

#include "platform/Log.h"
#include "platform/ObjectBehaviour.h"
#include "platform/World.h"

namespace Platform {

GameObject::GameObject(World& world, std::string name) : m_World(&world), m_Name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->m_GameObject = this;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " of '" + m_Name + "' is outside 0..31");
        return;
    }
    m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again, or touching a destroyed object, sends no notice.
    if (m_ActiveSelf == active || m_Destroyed) return;
    m_ActiveSelf = active;
    m_World->OnHierarchyChanged(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* attached = component.get();
    attached->m_GameObject = this;
    // The size before push_back is the new component's index. Indices from 63 on share the last
    // bit: index 70 sets bit 63.
    if (attached->IsBehaviour()) m_BehaviourBits |= BehaviourBit(m_Components.size());
    m_Components.push_back(std::move(component));
    if (!m_Building && !m_IsTemplate) m_World->OnComponentAttached(*this, *attached);
    return attached;
}

void GameObject::RebuildBehaviourBits() {
    m_BehaviourBits = 0;
    // Bits follow positions, so they must be rebuilt when components shift; empty slots are
    // skipped.
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i] && m_Components[i]->IsBehaviour()) m_BehaviourBits |= BehaviourBit(i);
}

const std::string& Component::Name() const {
    // Static, because the function returns a reference.
    static const std::string empty;
    return m_GameObject ? m_GameObject->Name() : empty;
}

Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

}  // namespace Platform
