#pragma once
// One camera's frame as plain data: what to draw, in which order, with which per-instance values. The
// builder (DrawListBuilder) fills it from the world without touching GL; the GPU side (GpuRenderer)
// only walks it. That split lets tests and benchmarks inspect and time a frame without a GPU.
//
// Meshes are drawn instanced: every copy of one submesh with one texture is one batch, whatever its
// colour or texture offset (those are per-instance values). Text and UI quads are batched per texture.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace Platform {

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};     // material colour, or the property block's "_BaseColor"
    glm::vec4 uvOffset{0.0f};  // material "_Offset", or the property block's
};

struct MeshBatch {
    MeshId mesh = kNoMesh;
    uint32_t submesh = 0;
    TextureId texture = kNoTexture;
    bool transparent = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// A textured, tinted quad corner. `local` and `shape` serve rounded rectangles: shape.x is the kind
// (0 textured, 1 rounded rectangle, 2 distance-field text), shape.y the corner radius, shape.zw the
// half size; local is the corner relative to the rectangle's centre (same units).
struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec2 local{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f};
};

enum class SpriteKind : int32_t { Textured = 0, Rounded = 1, Text = 2 };

struct SpriteBatch {
    TextureId texture = kNoTexture;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

struct DrawList {
    // Camera
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    // Lighting, fog, bend
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, normalised
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambient{0.4f};
    bool fog = false;
    glm::vec3 fogColor{1.0f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    glm::vec2 bend{0.0f};

    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;  // opaque first, then transparent (blended, back to front)

    // Quads: 4 vertices each. World-space ones use the camera; screen ones a pixel projection.
    std::vector<SpriteVertex> spriteVertices;
    std::vector<SpriteBatch> worldSprites;  // depth-tested, back to front
    std::vector<SpriteBatch> screenSprites;
    glm::mat4 screenProjection{1.0f};

    void Clear();
    // One per mesh batch, world sprite batch and screen sprite batch.
    size_t DrawCalls() const { return batches.size() + worldSprites.size() + screenSprites.size(); }
    size_t InstanceCount() const { return instances.size(); }
};

}  // namespace Platform
