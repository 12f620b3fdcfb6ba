#pragma once
// Renderer: draws its object with one material per slot. Pure data; the drawing system reads it.
//
//   enabled     whether it is drawn
//   materials   the slots, in order; each names a shared Material asset (or is empty)
//
// Content: {"type": "Renderer", "enabled": true, "materials": ["Body", "Hat"]}
//
// Slots hold the shared materials themselves: replacing a slot changes this renderer only, while a
// change to a Material asset shows on every renderer that uses it. For a look of its own a renderer
// carries a property block, whose values override the same-named values of every slot's material
// when drawn ("_BaseColor" the colour, "_Offset" the texture offset), without touching the materials.
// The block is run-time state: it is not part of content and copies start without one.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Material.h"

namespace Platform {

// Named override values, set up in full and then applied to a renderer (which keeps a copy).
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value) {
        SetProperty(m_Properties, name, value.ToVec4());
    }
    void SetVector(std::string_view name, const glm::vec4& value) { SetProperty(m_Properties, name, value); }
    bool HasProperty(std::string_view name) const { return FindProperty(m_Properties, name) != nullptr; }
    // Values of absent properties read as zero.
    glm::vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void Clear() { m_Properties.clear(); }
    bool IsEmpty() const { return m_Properties.empty(); }
    const std::vector<MaterialProperty>& Properties() const { return m_Properties; }

private:
    std::vector<MaterialProperty> m_Properties;
};

class Renderer : public Component {
public:
    Renderer() = default;
    bool enabled = true;
    std::vector<Ref<Material>> materials;

    // The material of a slot; null for an empty slot or one past the end.
    Material* GetMaterial(size_t slot = 0) const {
        return slot < materials.size() ? materials[slot].Get() : nullptr;
    }

    // Replaces the renderer's block with a copy of `block` (an empty block removes the overrides).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_PropertyBlock; }
    bool HasPropertyBlock() const { return !m_PropertyBlock.IsEmpty(); }
    // The block itself, for the drawing system (which reads it every frame and must not copy it).
    const MaterialPropertyBlock& PropertyBlock() const { return m_PropertyBlock; }

    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("materials", materials);
    }

private:
    MaterialPropertyBlock m_PropertyBlock;
};

}  // namespace Platform
