/*
 * Turns UTF-8 text into positioned glyph quads, using metrics and atlas places baked into
 * GlyphAtlasData. LayoutText splits the text at newlines, has MeasureLine give each line's width,
 * and then walks the line again to place the quads. Both decode with NextCodepoint and look glyphs
 * up through the shared Index, and both skip characters without a glyph, so the measured width
 * matches what is placed.
 */
#include "platform/render/TextLayout.h"

#include <array>

#include "platform/render/GlyphAtlasData.h"

namespace Platform {

namespace {

using GlyphAtlasData::BakedGlyph;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The number of continuation bytes follows from the lead byte; a stray continuation byte (0x80
    // to 0xBF) gives -1. The mask below keeps the lead's payload bits: for C3 A9, extra is 1, 0xC3
    // & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = lead & (0x3F >> extra);
    while (extra-- > 0) {
        // The offending byte is not consumed, so decoding resumes at it and a cut-off sequence
        // does not swallow the next character.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// Finds the glyph of a codepoint in a face (0 regular, 1 bold). ASCII is a table lookup, with null
// where the atlas has no glyph; anything above scans the whole glyph list, so it costs more per
// character.
struct GlyphIndex {
    std::array<const BakedGlyph*, 128> ascii[2]{};
    GlyphIndex() {
        for (int32_t i = 0; i < GlyphAtlasData::kGlyphCount; ++i) {
            const BakedGlyph& g = GlyphAtlasData::kGlyphs[i];
            if (g.codepoint < 128) ascii[g.face][g.codepoint] = &g;
        }
    }
    const BakedGlyph* Find(uint32_t cp, int face) const {
        if (cp < 128) return ascii[face][cp];
        for (int32_t i = 0; i < GlyphAtlasData::kGlyphCount; ++i)
            if (GlyphAtlasData::kGlyphs[i].codepoint == cp && GlyphAtlasData::kGlyphs[i].face == face)
                return &GlyphAtlasData::kGlyphs[i];
        return nullptr;
    }
};

const GlyphIndex& Index() {
    static const GlyphIndex index;
    return index;
}

float LineHeightBaked(int face) {
    const auto& f = GlyphAtlasData::kFaces[face];
    // Descent is signed, negative below the baseline, so subtracting it adds its depth: 40 and -10
    // make 50, and a size of 30 then gives a scale of 0.6.
    return f.ascent - f.descent;
}

}  // namespace

float MeasureLine(std::string_view utf8, float size, bool bold) {
    const int face = bold ? 1 : 0;
    const float scale = size / LineHeightBaked(face);
    float width = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodepoint(utf8, i);
        // Text with several lines is measured up to its first newline.
        if (cp == '\n') break;
        if (const BakedGlyph* g = Index().Find(cp, face)) width += g->advance * scale;
    }
    return width;
}

TextExtent LayoutText(std::string_view utf8, float size, TextAlignment alignment, bool bold,
                      std::vector<GlyphQuad>& out) {
    TextExtent extent;
    if (utf8.empty() || size <= 0.0f) return extent;
    const int face = bold ? 1 : 0;
    const auto& metrics = GlyphAtlasData::kFaces[face];
    const float scale = size / LineHeightBaked(face);
    const float lineAdvance = size + metrics.lineGap * scale;

    // A trailing newline counts as one more, empty line, which adds to the block's height.
    int32_t lineCount = 1;
    for (char c : utf8)
        if (c == '\n') ++lineCount;
    const float blockHeight = size + lineAdvance * static_cast<float>(lineCount - 1);
    const float invW = 1.0f / static_cast<float>(GlyphAtlasData::kWidth);
    const float invH = 1.0f / static_cast<float>(GlyphAtlasData::kHeight);
    const auto atlasH = static_cast<float>(GlyphAtlasData::kHeight);

    size_t lineStart = 0;
    for (int32_t line = 0; line < lineCount; ++line) {
        size_t lineEnd = utf8.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = utf8.size();
        const std::string_view text = utf8.substr(lineStart, lineEnd - lineStart);
        // The width is needed before any glyph is placed, because Right and Center start the pen
        // to the left of 0 by all or half of it.
        const float width = MeasureLine(text, size, bold);
        if (width > extent.size.x) extent.size.x = width;
        float penX = alignment == TextAlignment::Left    ? 0.0f
                     : alignment == TextAlignment::Right ? -width
                                                         : -width * 0.5f;
        // The first line's top sits at half the block height. With size 10, no line gap and a
        // scaled ascent of 8, two lines make a block of 20 and have their baselines at 2 and -8.
        const float baseline =
            blockHeight * 0.5f - metrics.ascent * scale - lineAdvance * static_cast<float>(line);
        for (size_t i = 0; i < text.size();) {
            const BakedGlyph* g = Index().Find(NextCodepoint(text, i), face);
            if (!g) continue;
            if (g->width > 0) {
                GlyphQuad q;
                // offsetY counts downward from the baseline to the glyph's top, while the output's
                // y points up. An offsetY of -8 with height 8 puts the bottom exactly on the
                // baseline.
                q.min = {penX + static_cast<float>(g->offsetX) * scale,
                         baseline - static_cast<float>(g->offsetY + g->height) * scale};
                q.max = {q.min.x + static_cast<float>(g->width) * scale,
                         q.min.y + static_cast<float>(g->height) * scale};
                // Atlas rows were flipped on upload, so v runs from the bottom of the image.
                q.uvMin = {static_cast<float>(g->x) * invW,
                           (atlasH - static_cast<float>(g->y + g->height)) * invH};
                q.uvMax = {static_cast<float>(g->x + g->width) * invW,
                           (atlasH - static_cast<float>(g->y)) * invH};
                out.push_back(q);
            }
            // Glyphs without pixels, such as a space, make no quad but still move the pen.
            penX += g->advance * scale;
        }
        // After a final newline this equals the text's size, which substr accepts and turns into
        // an empty line.
        lineStart = lineEnd + 1;
    }
    extent.size.y = blockHeight;
    extent.lines = lineCount;
    return extent;
}

}  // namespace Platform
