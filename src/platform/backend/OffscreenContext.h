#pragma once
// An OpenGL ES 3 context without any window (EGL surfaceless, Mesa), for screenshots and render tests.
// Drawing goes into framebuffer objects; there is no default framebuffer to show.

#include <memory>
#include <string>

namespace Platform {

class OffscreenContext {
public:
    // Null (with the reason in lastError) when the machine has no EGL device or no ES 3 driver.
    static std::unique_ptr<OffscreenContext> Create(std::string* lastError = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();

private:
    OffscreenContext() = default;
    [[maybe_unused]] void* m_Display = nullptr;
    [[maybe_unused]] void* m_Context = nullptr;
};

}  // namespace Platform
