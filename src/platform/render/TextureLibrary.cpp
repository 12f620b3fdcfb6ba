/*
 * Keeps textures in memory under their names and hands out their index in m_Textures as the id.
 * Find looks among the stored textures first, then paints a built-in one through its pixel
 * function and stores it with Add. GlyphAtlas likewise unpacks the baked font image the first time
 * it is asked for. Nothing here removes a texture, so an id stays valid once given. Pixels are
 * produced on the CPU, without any GL call.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/render/GlyphAtlasData.h"

namespace Platform {

namespace {

using PixelFn = uint32_t (*)(int32_t x, int32_t y, int32_t size);  // 0xAABBGGRR

TextureData Make(std::string_view name, int32_t size, PixelFn pixel, bool repeat = true) {
    TextureData t = SquareTexture(name, size, repeat);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const uint32_t c = pixel(x, y, size);
            // Row y = 0 is the bottom of the image. The bytes are taken out by shifts, so they
            // land as R, G, B, A whatever the machine's byte order.
            uint8_t* p = &t.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = c & 0xff;
            p[1] = (c >> 8) & 0xff;
            p[2] = (c >> 16) & 0xff;
            p[3] = (c >> 24) & 0xff;
        }
    return t;
}

// Gives an edge one pixel of smoothing: a pixel centre half a pixel inside is opaque, one half a
// pixel outside is clear, and one right on the edge gets 127.
uint8_t Coverage(float distanceInside) {
    return static_cast<uint8_t>(std::clamp(distanceInside + 0.5f, 0.0f, 1.0f) * 255.0f);
}
// The colour stays white even where alpha is 0, so filtering across an edge does not mix in black.
uint32_t WhiteAlpha(uint8_t alpha) {
    return (static_cast<uint32_t>(alpha) << 24) | 0xffffffu;
}

struct Builtin {
    std::string_view name;
    int32_t size;
    PixelFn pixel;
    bool repeat;
};

const Builtin kBuiltins[] = {
    {"White", 4, [](int32_t, int32_t, int32_t) -> uint32_t { return 0xffffffffu; }, true},
    {"Checker", 64,
     [](int32_t x, int32_t y, int32_t) -> uint32_t {
         // Squares of 8 pixels give 8 to a side, an even number, so the pattern continues without
         // a seam when the texture repeats.
         return ((x / 8 + y / 8) % 2) ? 0xffffffffu : 0xffb0b0b0u;
     },
     true},
    {"Stripes", 64,
     [](int32_t, int32_t y, int32_t) -> uint32_t { return (y / 16) % 2 ? 0xffffffffu : 0xffc8c8c8u; }, true},
    {"Grid", 64,
     [](int32_t x, int32_t y, int32_t) -> uint32_t {
         return (x % 32 < 2 || y % 32 < 2) ? 0xff9a9a9au : 0xffffffffu;
     },
     true},
    {"Arrows", 64,
     [](int32_t x, int32_t y, int32_t) -> uint32_t {
         // Chevrons pointing up the texture (+v): the track scrolls them toward the player.
         const int32_t dx = std::abs(x - 32);
         // Each step away from the middle column lowers the band by one pixel, which makes the
         // point: at x = 32 a bright band covers y 32 to 41, at x = 22 it covers 22 to 31. The
         // period of 32 fits twice into 64, so it tiles.
         const int32_t band = (y + dx) % 32;
         return band < 10 ? 0xffffffffu : 0xffd0d0d0u;
     },
     true},
    {"Circle", 64,
     [](int32_t x, int32_t y, int32_t size) -> uint32_t {
         const float c = static_cast<float>(size) * 0.5f;
         // Measured from the pixel's centre. The radius is one less than half the size, 31 of 32,
         // which leaves the outermost pixels clear so that the edge is not cut off.
         const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
         return WhiteAlpha(Coverage(c - 1.0f - d));
     },
     false},
    {"RoundedRect", 64,
     [](int32_t x, int32_t y, int32_t size) -> uint32_t {
         const float r = 16.0f, half = static_cast<float>(size) * 0.5f;
         // Folds the four corners into one. With size 64 the corner centres lie 15 from the
         // middle, and 15 plus the radius of 16 puts the straight edges at 31. Between the centres
         // q is 0, which makes the sides flat.
         const float qx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - (half - r - 1.0f), 0.0f);
         const float qy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - (half - r - 1.0f), 0.0f);
         return WhiteAlpha(Coverage(r - std::hypot(qx, qy)));
     },
     false},
};

}  // namespace

TextureData SquareTexture(std::string_view name, int32_t size, bool repeat) {
    TextureData t;
    t.name = std::string(name);
    t.width = t.height = size;
    t.repeat = repeat;
    t.rgba.resize(static_cast<size_t>(size) * size * 4);
    return t;
}

TextureLibrary& TextureLibrary::Global() {
    static auto* library = new TextureLibrary();  // lives to the very end of the program
    return *library;
}

TextureId TextureLibrary::Find(std::string_view name) {
    // Stored textures come first, so one added under a built-in name is used instead of the
    // built-in.
    for (size_t i = 0; i < m_Textures.size(); ++i)
        if (m_Textures[i]->name == name) return static_cast<TextureId>(i);
    for (const Builtin& b : kBuiltins)
        if (b.name == name) return Add(Make(name, b.size, b.pixel, b.repeat));
    // Remembering the name keeps a lookup repeated every frame from flooding the log.
    if (std::find(m_Missing.begin(), m_Missing.end(), name) == m_Missing.end()) {
        m_Missing.emplace_back(name);
        Log::Warning("No texture named '" + std::string(name) + "': drawn untextured");
    }
    return kNoTexture;
}

// Adding a name again overwrites the old contents in place, so the id and references from Get stay
// good and show the new pixels.
TextureId TextureLibrary::Add(TextureData texture) {
    for (size_t i = 0; i < m_Textures.size(); ++i)
        if (m_Textures[i]->name == texture.name) {
            *m_Textures[i] = std::move(texture);
            return static_cast<TextureId>(i);
        }
    // Each texture has its own allocation, so growth of the vector does not move it and references
    // from Get survive.
    m_Textures.push_back(std::make_unique<TextureData>(std::move(texture)));
    return static_cast<TextureId>(m_Textures.size() - 1);
}

TextureId TextureLibrary::White() {
    return Find("White");
}

TextureId TextureLibrary::GlyphAtlas() {
    constexpr std::string_view kName = "__GlyphAtlas";
    for (size_t i = 0; i < m_Textures.size(); ++i)
        if (m_Textures[i]->name == kName) return static_cast<TextureId>(i);
    TextureData t;
    t.name = std::string(kName);
    t.width = GlyphAtlasData::kWidth;
    t.height = GlyphAtlasData::kHeight;
    t.repeat = false;
    t.singleChannel = true;
    t.rgba.resize(static_cast<size_t>(t.width) * t.height);
    // The baked rows run top to bottom, each the difference from the row above; GL's run bottom to top.
    std::vector<unsigned char> row(static_cast<size_t>(t.width), 0);
    for (int32_t y = 0; y < t.height; ++y) {
        // The differences are added modulo 256, which lets a byte stand for a decrease: a value of
        // 10 followed by a difference of 250 becomes 4. The row starts as zeros, so the first
        // baked row is taken as it is. Rows must be decoded in order, as each builds on the last.
        const unsigned char* differences = &GlyphAtlasData::kPixels[static_cast<size_t>(y) * t.width];
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = static_cast<unsigned char>(row[x] + differences[x]);
        // Flips the image: in an atlas 4 rows high, baked row 0 goes to row 3. LayoutText computes
        // its v coordinates for this orientation.
        std::copy(row.begin(), row.end(), &t.rgba[static_cast<size_t>(t.height - 1 - y) * t.width]);
    }
    return Add(std::move(t));
}

}  // namespace Platform
