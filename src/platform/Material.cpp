/*
 * Finds and sets named 4-vectors in a linear list, and gives a material's base colour through the
 * same calls. The colour calls convert and pass through the vector calls, which hold the base
 * colour case.
 */
#include "platform/Material.h"

namespace Platform {

// The pointer aims into the list, so use it before an entry is added or removed.
const glm::vec4* FindProperty(const std::vector<MaterialProperty>& properties, std::string_view name) {
    for (const MaterialProperty& property : properties)
        if (property.name == name) return &property.value;
    return nullptr;
}

void SetProperty(std::vector<MaterialProperty>& properties, std::string_view name, const glm::vec4& value) {
    for (MaterialProperty& property : properties)
        if (property.name == name) {
            property.value = value;
            return;
        }
    properties.push_back({std::string(name), value});
}

bool Material::HasProperty(std::string_view name) const {
    return name == kBaseColor || FindProperty(properties, name) != nullptr;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    if (name == kBaseColor) return color.ToVec4();
    const glm::vec4* found = FindProperty(properties, name);
    return found ? *found : glm::vec4(0.0f);
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
    // The base colour goes to the color field, not into the list, where GetVector would not look
    // for it.
    if (name == kBaseColor)
        color = Color(value.x, value.y, value.z, value.w);
    else
        SetProperty(properties, name, value);
}

Color Material::GetColor(std::string_view name) const {
    const glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view name, const Color& value) {
    SetVector(name, value.ToVec4());
}

}  // namespace Platform
