#pragma once
// The glyph atlas baked at build time (tools/atlas-baker): signed-distance glyphs of the regular and
// bold faces in one single-channel image, so text stays sharp at any size and no font file ships.
// Distances are stored as 0..255 with the glyph edge at kEdgeValue; kPixelDistanceScale steps per pixel.

#include <cstdint>

namespace Platform::GlyphAtlasData {

struct BakedGlyph {
    uint32_t codepoint;
    uint8_t face;                  // 0 regular, 1 bold
    uint16_t x, y, width, height;  // atlas pixels
    int16_t offsetX, offsetY;      // top-left corner from the pen position, pixels at kBakeSize, y down
    float advance;                 // pixels at kBakeSize
};

struct BakedFace {
    float ascent;   // pixels at kBakeSize above the baseline
    float descent;  // pixels below (negative)
    float lineGap;
};

extern const int32_t kWidth;
extern const int32_t kHeight;
extern const float kBakeSize;  // pixel height the glyphs were baked at
extern const uint8_t kEdgeValue;
extern const float kPixelDistanceScale;
// kWidth * kHeight, rows top to bottom, each pixel less the one above it (mod 256; the top row as it
// is): adding the rows up gives the image.
extern const unsigned char kPixels[];
extern const BakedGlyph kGlyphs[];
extern const int32_t kGlyphCount;
extern const BakedFace kFaces[2];

}  // namespace Platform::GlyphAtlasData
