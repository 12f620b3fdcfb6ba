/*
 * Looks up property block values by name; an absent name gives zeros, so a missing colour is
 * transparent black.
 */
#include "platform/Renderer.h"

namespace Platform {

glm::vec4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const glm::vec4* found = FindProperty(m_Properties, name);
    return found ? *found : glm::vec4(0.0f);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

}  // namespace Platform
