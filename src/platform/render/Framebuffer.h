#pragma once
// An offscreen colour + depth target of a fixed size, for screenshots and render tests.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom (as image files store them)

    // The pixel at (x, y) counted from the top-left corner.
    const uint8_t* At(int32_t x, int32_t y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Needs a current GL context; false when the driver refuses the format.
    bool Create(int32_t width, int32_t height);
    void Bind() const;
    static void BindDefault();
    PixelImage Read() const;
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }

private:
    uint32_t m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
    int32_t m_Width = 0, m_Height = 0;
};

// PNG files are written by the host (WritePng in platform/backend/PlatformBackend.h).

}  // namespace Platform
