#pragma once
// Material: how a surface looks, as a data asset. Pure data; the renderer reads it when drawing.
//
//   name         the asset's name (content refers to materials by name)
//   color        the base colour; also the colour property "_BaseColor"
//   mainTexture  name of the base texture; empty for none
//   properties   further named shader values, each a 4-vector (colours as RGBA), e.g. "_Offset"
//
// Content: {"type": "Material", "name": "Red", "color": {"r": 1, "g": 0, "b": 0, "a": 1},
//           "mainTexture": "stripes", "properties": [{"name": "_Offset", "value": {"x": 0, "y": 0.5,
//           "z": 0, "w": 0}}]}
//
// A material is shared: every renderer slot that names it shows a change made to it. A look for one
// renderer only goes through that renderer's property block (Renderer.h), never through the material.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Color.h"
#include "platform/SettingsAsset.h"

namespace Platform {

struct MaterialProperty {
    std::string name;
    glm::vec4 value{0.0f};

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

// Named values shared by materials and property blocks: the first entry of a name wins on reading,
// and setting a name overwrites that entry (or appends one).
const glm::vec4* FindProperty(const std::vector<MaterialProperty>& properties, std::string_view name);
void SetProperty(std::vector<MaterialProperty>& properties, std::string_view name, const glm::vec4& value);

class Material final : public SettingsAsset {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string mainTexture;
    std::vector<MaterialProperty> properties;

    bool HasProperty(std::string_view name) const;
    // Values of absent properties read as zero (a colour as transparent black).
    glm::vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("mainTexture", mainTexture);
        v("properties", properties);
    }
};

}  // namespace Platform
