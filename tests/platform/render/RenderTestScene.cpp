/*
 * Builds small worlds for render tests and turns them into pixels that can be measured. A test
 * fills a world through the material, model and camera helpers, then RenderOffscreen attaches a
 * framebuffer to the world's render system, runs the frames and reads the result back. The GL
 * context is created once per process and shared by all renders. The pixel helpers work on the
 * returned image alone and need no context.
 */
#include "RenderTestScene.h"

#include <cmath>
#include <cstdlib>

#include "platform/HeadlessHost.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/render/RenderSystem.h"

namespace RenderTest {

std::unique_ptr<Material> MakeMaterial(const Color& color, const std::string& texture) {
    auto material = std::make_unique<Material>();
    material->color = color;
    material->mainTexture = texture;
    return material;
}

GameObject* AddModel(World& world, const std::string& mesh, std::initializer_list<Material*> materials,
                     const glm::vec3& position, const glm::vec3& scale) {
    // The object takes the mesh's name, so copies of one mesh share a name as well.
    GameObject* object = world.CreateObject(mesh);
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    object->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = object->AddComponent<Renderer>();
    // List order becomes slot order: the first material goes to slot 0, the next to slot 1.
    for (Material* m : materials)
        renderer->materials.emplace_back(m);
    return object;
}

Camera* AddCamera(World& world, const glm::vec3& position, const glm::vec3& target) {
    GameObject* object = world.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition(position);
    // The position must be set first, because the direction to the target depends on it.
    object->GetTransform()->LookAt(target);
    return object->AddComponent<Camera>();
}

OffscreenContext* SharedContext(std::string* why) {
    // Both statics are initialised on the first call only, so a failed creation is not retried and
    // later callers get the same stored reason. `reason` comes first because Create writes to it.
    static std::string reason;
    static std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(&reason);
    if (why) *why = reason;
    if (context) context->MakeCurrent();
    return context.get();
}

// Returns an empty image when there is no context or the framebuffer can't be made, so callers
// should require GL first.
PixelImage RenderOffscreen(World& world, int32_t width, int32_t height, int32_t frames) {
    if (!SharedContext()) return {};
    Framebuffer target;
    if (!target.Create(width, height)) return {};
    // A world rendered before already has its render system, which is reused; adding one per call
    // would stack them up.
    auto* renderer = world.GetSystem<RenderSystem>();
    if (!renderer)
        renderer = static_cast<RenderSystem*>(&world.AddSystem(std::make_unique<RenderSystem>(true)));
    renderer->SetTargetSize(width, height);
    renderer->SetFramebuffer(&target);
    HeadlessHost(world).RunFrames(frames);
    // `target` is a local and the render system stays in the world, so the pointer is cleared
    // before the framebuffer is destroyed.
    renderer->SetFramebuffer(nullptr);
    PixelImage image = target.Read();
    // GR_TEST_SCREENSHOTS=folder keeps every render of the run there, to look at when a check fails.
    if (const char* folder = std::getenv("GR_TEST_SCREENSHOTS")) {
        // The counter runs across all tests of the process, so files are named render-1.png,
        // render-2.png and so on without overwriting each other.
        static int count = 0;
        WritePng(image, std::string(folder) + "/render-" + std::to_string(++count) + ".png");
    }
    return image;
}

glm::vec4 PixelAt(const PixelImage& image, int32_t x, int32_t y) {
    const uint8_t* p = image.At(x, y);
    // Bytes are scaled to 0..1, so 51 becomes 0.2.
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

glm::vec4 RegionMean(const PixelImage& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    glm::vec4 sum(0.0f);
    int32_t count = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            sum += PixelAt(image, x, y);
            ++count;
        }
    // An empty rectangle gives zero instead of dividing by zero.
    return count ? sum / static_cast<float>(count) : sum;
}

float FractionNear(const PixelImage& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                   const glm::vec3& color, float tolerance) {
    int32_t near = 0, count = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const glm::vec4 p = PixelAt(image, x, y);
            ++count;
            // Alpha is ignored. With tolerance 0.1 around 1.0, a byte of 230 (0.902) passes and
            // 229 (0.898) does not.
            if (std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                std::abs(p.b - color.b) <= tolerance)
                ++near;
        }
    return count ? static_cast<float>(near) / static_cast<float>(count) : 0.0f;
}

}  // namespace RenderTest
