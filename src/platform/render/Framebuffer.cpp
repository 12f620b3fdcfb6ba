/*
 * Provides an offscreen colour and depth target and reads its colour back as an image. Create has
 * to succeed before Bind directs drawing to the target; Read then fetches the pixels, and
 * BindDefault returns drawing to framebuffer 0. The object owns its GL names and deletes them in
 * the destructor, so the context must still be current then.
 */
#include "platform/render/Framebuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/render/Gl.h"

namespace Platform {

Framebuffer::~Framebuffer() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
}

bool Framebuffer::Create(int32_t width, int32_t height) {
    m_Width = width;
    m_Height = height;
    glGenFramebuffers(1, &m_Framebuffer);
    glGenRenderbuffers(1, &m_Color);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    // Completeness can be judged only with both attachments in place. After a failure the names
    // are still held, and the destructor deletes them.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete)
        Log::Error("Offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
    return complete;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
}

void Framebuffer::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelImage Framebuffer::Read() const {
    PixelImage image;
    image.width = m_Width;
    image.height = m_Height;
    image.rgba.resize(static_cast<size_t>(m_Width) * m_Height * 4);
    // This target stays bound after the read, so drawing to the default framebuffer needs
    // BindDefault first.
    Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first; images are stored top row first.
    const size_t row = static_cast<size_t>(m_Width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in; a middle row stays put. With 5 rows, 0 trades with 4 and 1
    // with 3.
    for (int32_t y = 0; y < m_Height / 2; ++y) {
        uint8_t* a = &image.rgba[static_cast<size_t>(y) * row];
        uint8_t* b = &image.rgba[static_cast<size_t>(m_Height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace Platform
