#pragma once
// Textures by name, made procedurally on first use (the game ships no image files): "White",
// "Checker", "Stripes", "Grid", "Arrows", "Circle", "RoundedRect". Materials and UI images name them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

using TextureId = int32_t;
constexpr TextureId kNoTexture = -1;

struct TextureData {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top, as GL reads them
    bool repeat = true;
    bool singleChannel = false;  // rgba holds one byte per pixel (the glyph atlas)
};

// A square RGBA texture of `size` pixels a side, every pixel clear, ready to be drawn into.
TextureData SquareTexture(std::string_view name, int32_t size, bool repeat);

class TextureLibrary {
public:
    static TextureLibrary& Global();

    // The texture of that name (made now if it is a built-in one), or kNoTexture (logged once per name).
    TextureId Find(std::string_view name);
    TextureId Add(TextureData texture);
    const TextureData& Get(TextureId id) const { return *m_Textures[static_cast<size_t>(id)]; }
    // The baked glyph atlas (single channel, signed distances).
    TextureId GlyphAtlas();
    TextureId White();

private:
    std::vector<std::unique_ptr<TextureData>> m_Textures;
    std::vector<std::string> m_Missing;
};

}  // namespace Platform
