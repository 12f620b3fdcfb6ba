#pragma once
// Appends quads to a draw list's sprite vertices, merging consecutive quads of one texture into one batch.

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/Color.h"
#include "platform/TextLabel.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextLayout.h"

namespace Platform {

class SpriteWriter {
public:
    SpriteWriter(DrawList& list, std::vector<SpriteBatch>& batches) : m_List(list), m_Batches(batches) {}

    // corners: bottom-left, bottom-right, top-right, top-left.
    void Quad(TextureId texture, const glm::vec3 corners[4], const glm::vec2& uvMin, const glm::vec2& uvMax,
              const glm::vec4& color, SpriteKind kind = SpriteKind::Textured, float radius = 0.0f);
    // An axis-aligned rectangle in the plane z = 0 of `transform`.
    void Rect(TextureId texture, const glm::mat4& transform, const glm::vec2& min, const glm::vec2& max,
              const glm::vec4& color, SpriteKind kind = SpriteKind::Textured, float radius = 0.0f,
              const glm::vec2& uvMin = glm::vec2(0.0f), const glm::vec2& uvMax = glm::vec2(1.0f));
    // Text laid out around the origin of `transform` (see TextLayout.h); returns the block's size.
    glm::vec2 Text(const glm::mat4& transform, std::string_view text, float size, TextAlignment alignment,
                   bool bold, const glm::vec4& color);

private:
    DrawList& m_List;
    std::vector<SpriteBatch>& m_Batches;
    std::vector<GlyphQuad> m_Glyphs;
};

}  // namespace Platform
