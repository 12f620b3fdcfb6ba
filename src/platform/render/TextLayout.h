#pragma once
// Lays out text with the baked glyph atlas. Output units: `size` is the height of a line (ascent to
// descent), y points up. Lines are separated by '\n'. The block is centred vertically on the origin;
// horizontally it starts at x = 0 (Left), is centred on 0 (Center) or ends at 0 (Right).

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/TextLabel.h"

namespace Platform {

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};      // corners in output units
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates (GL orientation: v up)
};

struct TextExtent {
    glm::vec2 size{0.0f};
    int32_t lines = 0;
};

// Appends one quad per visible glyph to `out`; characters the atlas lacks are skipped.
TextExtent LayoutText(std::string_view utf8, float size, TextAlignment alignment, bool bold,
                      std::vector<GlyphQuad>& out);
// The width of one line of text (no layout output).
float MeasureLine(std::string_view utf8, float size, bool bold);

}  // namespace Platform
