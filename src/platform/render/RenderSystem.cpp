/*
 * Builds a draw list for each camera of a frame, then one for the canvases laid over everything,
 * and draws them when there is a GpuRenderer. RenderCamera and FrameEnded share m_Current, which
 * BeginFrameIfNeeded resets on a new frame number, so a frame without cameras starts from zero
 * too. FrameEnded must follow the frame's cameras, since it draws on top of them and publishes the
 * finished counts to m_Last.
 */
#include "platform/render/RenderSystem.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Gl.h"
#include "platform/ui/CanvasPass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

RenderSystem::RenderSystem(bool withGpu) {
    if (withGpu) {
        m_Gpu = std::make_unique<GpuRenderer>();
        if (!m_Gpu->Initialize()) {
            Log::Error("The renderer could not start on this GL context: nothing will be drawn");
            // Dropping it makes HasGpu false, so later frames still build their lists and skip the
            // GL calls.
            m_Gpu.reset();
        }
    }
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTargetSize(int32_t width, int32_t height) {
    // At least 1 by 1, because the projection in FrameEnded divides by both sizes.
    m_Width = width > 0 ? width : 1;
    m_Height = height > 0 ? height : 1;
}

void RenderSystem::BindTarget() const {
    if (m_Framebuffer)
        m_Framebuffer->Bind();
    else
        Framebuffer::BindDefault();
}

void RenderSystem::BeginFrameIfNeeded(World& world) {
    if (m_Current.frame == world.FrameNumber()) return;
    m_Current = {};
    m_Current.frame = world.FrameNumber();
}

void RenderSystem::RenderCamera(World& world, Camera& camera) {
    BeginFrameIfNeeded(world);
    if (m_InterfaceOnly)
        m_List.Clear();
    else
        m_Builder.Build(world, camera, m_Width, m_Height, m_List);
    BuildCanvasPass(world, &camera, m_Width, m_Height, m_List);
    m_Current.drawCalls += m_List.DrawCalls();
    m_Current.instances += m_List.InstanceCount();
    m_Current.culled += m_Builder.CulledLastBuild();
    if (m_Gpu) {
        BindTarget();
        // True for the frame's first camera alone, which is why the count goes up only after this
        // call.
        m_Gpu->Draw(m_List, m_Current.cameras == 0);
    }
    ++m_Current.cameras;
}

void RenderSystem::FrameEnded(World& world) {
    BeginFrameIfNeeded(world);
    m_Overlay.Clear();
    m_Overlay.viewportWidth = m_Width;
    m_Overlay.viewportHeight = m_Height;
    // One unit is one pixel, with the origin at the bottom left: at 1080 by 1920, (540, 960) is
    // the middle.
    m_Overlay.screenProjection =
        glm::ortho(0.0f, static_cast<float>(m_Width), 0.0f, static_cast<float>(m_Height), -1.0f, 1.0f);
    BuildCanvasPass(world, nullptr, m_Width, m_Height, m_Overlay);
    m_Current.drawCalls += m_Overlay.DrawCalls();
    if (m_Gpu) {
        BindTarget();
        if (m_Current.cameras == 0) {
            // Nothing rendered a background: start from black rather than last frame's pixels.
            glViewport(0, 0, m_Width, m_Height);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        m_Gpu->DrawScreenSprites(m_Overlay);
        // No one presents an offscreen frame: without a flush the driver keeps queuing every frame's
        // commands and streamed buffers, and a long screenshot run grows by megabytes a frame.
        if (m_Framebuffer) glFlush();
    }
    m_Last = m_Current;
}

RenderSystem& AddInterfaceLayout(World& world) {
    auto& system = static_cast<RenderSystem&>(world.AddSystem(std::make_unique<RenderSystem>(false)));
    // Takes effect because the system was made without a GPU; with one, the flag would stay false.
    system.SetInterfaceOnly(true);
    return system;
}

}  // namespace Platform
