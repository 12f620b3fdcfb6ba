#pragma once
// Draws DrawLists with OpenGL ES 3.0 / WebGL2. Needs a current context (the host's); owns the GPU
// copies of meshes and textures, made on first use and kept for the run.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace Platform {

struct GpuFrameStats {
    int32_t drawCalls = 0;
    int32_t instances = 0;
    int32_t triangles = 0;
};

class GpuRenderer {
public:
    GpuRenderer() = default;
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // Compiles the programs; false (with the reason logged) when the context cannot run them.
    bool Initialize();
    bool Initialized() const { return m_MeshProgram != 0; }

    // Draws into the bound framebuffer. clearColor: clear colour too (the first camera of a frame);
    // depth is always cleared so each camera draws over the one before.
    void Draw(const DrawList& list, bool clearColor);
    // Only the list's screen-space quads, over whatever is drawn (overlay canvases).
    void DrawScreenSprites(const DrawList& list);

    const GpuFrameStats& Stats() const { return m_Stats; }
    void ResetStats() { m_Stats = {}; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0, revision = 0;
    };
    struct MeshUniforms {
        int view, projection, bend, texture, lightDirection, lightColor, ambient, fog, fogColor, fogRange;
    };
    struct SpriteUniforms {
        int view, projection, bend, texture, depthPull;
    };

    GpuMesh& MeshFor(MeshId id);
    uint32_t TextureFor(TextureId id);
    void DrawSprites(const DrawList& list, const std::vector<SpriteBatch>& batches, const glm::mat4& view,
                     const glm::mat4& projection, const glm::vec2& bend, bool depthTest);
    void UploadSprites(const DrawList& list);

    uint32_t m_MeshProgram = 0, m_SpriteProgram = 0;
    MeshUniforms m_MeshU{};
    SpriteUniforms m_SpriteU{};
    std::vector<GpuMesh> m_Meshes;
    std::vector<uint32_t> m_Textures;
    uint32_t m_InstanceBuffer = 0;
    uint32_t m_SpriteVao = 0, m_SpriteBuffer = 0, m_SpriteIndexBuffer = 0;
    uint32_t m_SpriteIndexQuads = 0;
    const DrawList* m_UploadedSprites = nullptr;
    size_t m_UploadedSpriteCount = 0;
    GpuFrameStats m_Stats;
};

}  // namespace Platform
