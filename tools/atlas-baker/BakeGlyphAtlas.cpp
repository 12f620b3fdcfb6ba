// Bakes the glyph atlas that the engine draws text with: signed-distance glyphs of two faces (regular,
// bold) packed into one single-channel image, written out as a C++ source file that defines the data
// declared in src/platform/render/GlyphAtlasData.h.
//
// usage: bake-glyph-atlas OUTPUT.cpp REGULAR.ttf BOLD.ttf
//
// Runs on the build machine only; the game ships the baked pixels, never the font.

#include <stb_truetype.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kAtlasHeight = 512;
constexpr float kBakeSize = 32.0f;
constexpr int kPadding = 4;
constexpr unsigned char kEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
// Distances are kept to steps of this many values (an eighth of a baked pixel, finer than any screen
// shows the edge): the coarser steps make the baked image pack about 30 % smaller in the web download.
// The edge value is a multiple of it, so the edge itself does not move.
constexpr int kDistanceStep = 4;
static_assert(kEdge % kDistanceStep == 0);

unsigned char ToDistanceStep(unsigned char value) {
    const int stepped = (value + kDistanceStep / 2) / kDistanceStep * kDistanceStep;
    return static_cast<unsigned char>(stepped > 255 ? 256 - kDistanceStep : stepped);
}

// Printable ASCII plus the few symbols the game's labels use.
std::vector<uint32_t> Codepoints() {
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c)
        codepoints.push_back(c);
    for (uint32_t c : {0x00D7u /* multiplication sign */, 0x2022u /* bullet */, 0x00B7u /* middle dot */})
        codepoints.push_back(c);
    return codepoints;
}

struct Glyph {
    uint32_t codepoint;
    int face;
    int x, y, w, h;
    int offsetX, offsetY;
    float advance;
};

bool ReadFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp REGULAR.ttf BOLD.ttf\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
    std::vector<Glyph> glyphs;
    float faceMetrics[2][3] = {};
    int penX = 1, penY = 1, rowHeight = 0;

    for (int face = 0; face < 2; ++face) {
        std::vector<unsigned char> font;
        if (!ReadFile(argv[2 + face], font)) {
            std::fprintf(stderr, "bake-glyph-atlas: cannot read font %s\n", argv[2 + face]);
            return 1;
        }
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
            std::fprintf(stderr, "bake-glyph-atlas: %s is not a font stb_truetype reads\n", argv[2 + face]);
            return 1;
        }
        const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        faceMetrics[face][0] = static_cast<float>(ascent) * scale;
        faceMetrics[face][1] = static_cast<float>(descent) * scale;
        faceMetrics[face][2] = static_cast<float>(lineGap) * scale;

        for (uint32_t codepoint : Codepoints()) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
            if (index == 0 && codepoint != ' ') continue;  // the font lacks it: the label shows nothing
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            Glyph glyph{codepoint, face, 0, 0, 0, 0, 0, 0, static_cast<float>(advance) * scale};
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&info, scale, index, kPadding, kEdge, kDistanceScale, &w, &h, &xoff, &yoff);
            if (sdf) {
                if (penX + w + 1 > kAtlasWidth) {
                    penX = 1;
                    penY += rowHeight + 1;
                    rowHeight = 0;
                }
                if (penY + h + 1 > kAtlasHeight) {
                    std::fprintf(stderr, "bake-glyph-atlas: the glyphs do not fit %dx%d\n", kAtlasWidth,
                                 kAtlasHeight);
                    return 1;
                }
                for (int row = 0; row < h; ++row)
                    for (int col = 0; col < w; ++col)
                        atlas[static_cast<size_t>(penY + row) * kAtlasWidth + penX + col] =
                            ToDistanceStep(sdf[row * w + col]);
                stbtt_FreeSDF(sdf, nullptr);
                glyph = {codepoint, face, penX, penY, w, h, xoff, yoff, glyph.advance};
                penX += w + 1;
                if (h > rowHeight) rowHeight = h;
            }
            glyphs.push_back(glyph);
        }
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "bake-glyph-atlas: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated by tools/atlas-baker at build time. Do not edit.\n");
    std::fprintf(out,
                 "#include \"platform/render/GlyphAtlasData.h\"\n\nnamespace Platform::GlyphAtlasData {\n\n");
    std::fprintf(out, "const int32_t kWidth = %d;\nconst int32_t kHeight = %d;\n", kAtlasWidth, kAtlasHeight);
    std::fprintf(out, "const float kBakeSize = %.1ff;\nconst uint8_t kEdgeValue = %d;\n", kBakeSize, kEdge);
    std::fprintf(out, "const float kPixelDistanceScale = %.4ff;\n\n", kDistanceScale);
    std::fprintf(out, "const BakedFace kFaces[2] = {\n");
    for (auto& m : faceMetrics)
        std::fprintf(out, "    {%.4ff, %.4ff, %.4ff},\n", m[0], m[1], m[2]);
    std::fprintf(out, "};\n\nconst BakedGlyph kGlyphs[] = {\n");
    for (const Glyph& g : glyphs)
        std::fprintf(out, "    {%uu, %d, %d, %d, %d, %d, %d, %d, %.4ff},\n", g.codepoint, g.face, g.x, g.y,
                     g.w, g.h, g.offsetX, g.offsetY, g.advance);
    std::fprintf(out, "};\nconst int32_t kGlyphCount = %zu;\n\n", glyphs.size());
    // Each pixel is written as its difference from the one above (mod 256): a distance field changes
    // smoothly, so the differences are small and repeat, and the web download packs them a fifth
    // smaller than the pixels themselves. Only the rows that hold glyphs carry data; the last of them
    // is the empty row below the glyphs, so the zeros the compiler fills in after it stay zero.
    std::fprintf(out, "const unsigned char kPixels[%d] = {\n", kAtlasWidth * kAtlasHeight);
    const size_t used = static_cast<size_t>(penY + rowHeight + 1) * kAtlasWidth;
    for (size_t i = 0; i < used && i < atlas.size(); ++i) {
        const int above = i >= static_cast<size_t>(kAtlasWidth) ? atlas[i - kAtlasWidth] : 0;
        std::fprintf(out, "%d,%s", (atlas[i] - above) & 0xFF, (i % 32 == 31) ? "\n" : "");
    }
    std::fprintf(out, "};\n\n}  // namespace Platform::GlyphAtlasData\n");
    const bool ok = std::fclose(out) == 0;
    if (!ok) std::fprintf(stderr, "bake-glyph-atlas: writing %s failed\n", argv[1]);
    return ok ? 0 : 1;
}
