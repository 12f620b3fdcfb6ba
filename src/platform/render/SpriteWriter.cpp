/*
 * Turns rectangles and text into sprite vertices, four to a quad, at the end of a draw list. Text
 * lays out its glyphs and sends each through Rect, which transforms the corners, to Quad, which
 * alone writes vertices and batches. The list and the batches belong to the caller and must
 * outlive the writer.
 */
#include "platform/render/SpriteWriter.h"

#include "platform/render/TextLayout.h"

namespace Platform {

void SpriteWriter::Quad(TextureId texture, const glm::vec3 corners[4], const glm::vec2& uvMin,
                        const glm::vec2& uvMax, const glm::vec4& color, SpriteKind kind, float radius) {
    // A matching texture is not enough, since something else may have added vertices to the list
    // in between. A batch starting at quad 0 with 3 quads ends at 3; if the list already holds 20
    // vertices, which is 5 quads, a new batch starts at 5.
    if (m_Batches.empty() || m_Batches.back().texture != texture ||
        m_Batches.back().firstQuad + m_Batches.back().quadCount != m_List.spriteVertices.size() / 4)
        m_Batches.push_back({texture, static_cast<uint32_t>(m_List.spriteVertices.size() / 4), 0});
    // The rounded-rectangle distance needs the rectangle's own size and a point's place in it.
    const float halfW = glm::length(corners[1] - corners[0]) * 0.5f;
    const float halfH = glm::length(corners[3] - corners[0]) * 0.5f;
    // The half sizes are measured on the transformed corners, so radius is in those units as well:
    // a rectangle 10 wide under a scale of 2 has halfW 10.
    const glm::vec4 shape{static_cast<float>(kind), radius, halfW, halfH};
    // Texture coordinates and local positions follow the order of corners; changing one order
    // means changing all three.
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec2 locals[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (int i = 0; i < 4; ++i)
        m_List.spriteVertices.push_back({corners[i], uvs[i], locals[i], color, shape});
    ++m_Batches.back().quadCount;
}

void SpriteWriter::Rect(TextureId texture, const glm::mat4& transform, const glm::vec2& min,
                        const glm::vec2& max, const glm::vec4& color, SpriteKind kind, float radius,
                        const glm::vec2& uvMin, const glm::vec2& uvMax) {
    const glm::vec3 corners[4] = {
        glm::vec3(transform * glm::vec4(min.x, min.y, 0.0f, 1.0f)),
        glm::vec3(transform * glm::vec4(max.x, min.y, 0.0f, 1.0f)),
        glm::vec3(transform * glm::vec4(max.x, max.y, 0.0f, 1.0f)),
        glm::vec3(transform * glm::vec4(min.x, max.y, 0.0f, 1.0f)),
    };
    Quad(texture, corners, uvMin, uvMax, color, kind, radius);
}

glm::vec2 SpriteWriter::Text(const glm::mat4& transform, std::string_view text, float size,
                             TextAlignment alignment, bool bold, const glm::vec4& color) {
    // LayoutText appends, so glyphs of the previous call would be drawn again without this.
    m_Glyphs.clear();
    const TextExtent extent = LayoutText(text, size, alignment, bold, m_Glyphs);
    const TextureId atlas = TextureLibrary::Global().GlyphAtlas();
    for (const GlyphQuad& g : m_Glyphs)
        Rect(atlas, transform, g.min, g.max, color, SpriteKind::Text, 0.0f, g.uvMin, g.uvMax);
    return extent.size;
}

}  // namespace Platform
