#pragma once
// Small scenes and offscreen rendering for render tests: a world with a camera, objects made in one
// call, and a render of a few frames into a framebuffer whose pixels the test then reads.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/World.h"
#include "platform/backend/OffscreenContext.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/MeshFilter.h"

namespace RenderTest {

using namespace Platform;

// A material owned by the test (materials are assets: they outlive the objects that use them).
std::unique_ptr<Material> MakeMaterial(const Color& color, const std::string& texture = {});

// An object with a mesh and one material per given slot.
GameObject* AddModel(World& world, const std::string& mesh, std::initializer_list<Material*> materials,
                     const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f));

// A camera at `position` looking at `target`, tagged "MainCamera".
Camera* AddCamera(World& world, const glm::vec3& position, const glm::vec3& target);

// The process's offscreen GL context, or null when the machine has none (the reason in `why`).
OffscreenContext* SharedContext(std::string* why = nullptr);

// Renders `frames` frames of `world` at width x height and returns the last one. The world gets a
// render system drawing into a framebuffer.
PixelImage RenderOffscreen(World& world, int32_t width, int32_t height, int32_t frames = 1);

// The mean colour (0..1) of a rectangle of the image (x, y from the top-left corner, inclusive-exclusive).
glm::vec4 RegionMean(const PixelImage& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
glm::vec4 PixelAt(const PixelImage& image, int32_t x, int32_t y);
// Fraction of pixels of the rectangle whose colour is within `tolerance` (per channel) of `color`.
float FractionNear(const PixelImage& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   const glm::vec3& color, float tolerance);

}  // namespace RenderTest

// Skips the test (with the reason) on machines without an offscreen GL device.
#define GR_REQUIRE_OFFSCREEN_GL()                                                               \
    do {                                                                                        \
        std::string gr_why;                                                                     \
        if (!::RenderTest::SharedContext(&gr_why)) GTEST_SKIP() << "no EGL device: " << gr_why; \
    } while (false)
