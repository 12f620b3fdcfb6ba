#pragma once
// The renderer as a world FrameSystem: for each camera (in depth order, at the world's rendering stage)
// it builds that camera's DrawList and, when a GL context is there, draws it; overlay canvases are drawn
// once all cameras have. Without a GPU it still builds the lists, so headless runs and tests see them.

#include <cstdint>
#include <memory>

#include "platform/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/GpuRenderer.h"

namespace Platform {

class Framebuffer;

struct RenderFrameStats {
    int64_t frame = -1;
    int32_t cameras = 0;
    size_t drawCalls = 0;  // counted from the draw lists (the same with and without a GPU)
    size_t instances = 0;
    size_t culled = 0;
};

class RenderSystem final : public FrameSystem {
public:
    // withGpu: a GL ES 3 / WebGL2 context is current and stays current for this system's lifetime.
    explicit RenderSystem(bool withGpu);
    ~RenderSystem() override;

    // Size of what is drawn into, in pixels (the window's drawable size or the framebuffer's).
    void SetTargetSize(int32_t width, int32_t height);
    int32_t TargetWidth() const { return m_Width; }
    int32_t TargetHeight() const { return m_Height; }
    // Draw into this framebuffer instead of the window (null: the window).
    void SetFramebuffer(const Framebuffer* framebuffer) { m_Framebuffer = framebuffer; }
    bool HasGpu() const { return m_Gpu != nullptr; }
    // Lays out the interface only, for runs that draw nothing but whose buttons must catch touches
    // where they would be drawn: the world's draw lists are not built (there is nothing to draw them).
    void SetInterfaceOnly(bool value) { m_InterfaceOnly = value && !m_Gpu; }
    // Frees the GPU objects while their context is still current; drawing stops, lists are still built.
    void ReleaseGpu() { m_Gpu.reset(); }

    void RenderCamera(World& world, Camera& camera) override;
    void FrameEnded(World& world) override;

    const RenderFrameStats& LastFrame() const { return m_Last; }
    // The list of the last camera drawn, and of the overlay pass.
    const DrawList& LastList() const { return m_List; }
    const DrawList& OverlayList() const { return m_Overlay; }

private:
    void BeginFrameIfNeeded(World& world);
    void BindTarget() const;

    std::unique_ptr<GpuRenderer> m_Gpu;
    DrawListBuilder m_Builder;
    DrawList m_List;
    DrawList m_Overlay;
    const Framebuffer* m_Framebuffer = nullptr;
    bool m_InterfaceOnly = false;
    int32_t m_Width = 1080;
    int32_t m_Height = 1920;
    RenderFrameStats m_Current;
    RenderFrameStats m_Last;
};

// Adds a render system that lays out the interface without drawing anything (see SetInterfaceOnly).
RenderSystem& AddInterfaceLayout(World& world);

}  // namespace Platform
