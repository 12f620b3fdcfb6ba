#pragma once
// Builds a camera's DrawList from the world: mesh renderers (culled against the view, grouped into
// instanced batches) and world-space text labels. No GL here: it runs the same with and without a GPU.

#include <cstdint>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/DrawList.h"

namespace Platform {

class World;
class Camera;
class Material;
class TextLabel;

class DrawListBuilder {
public:
    // The camera's projection and view for a viewport of width x height pixels (sets camera.aspect).
    static void SetUpCamera(Camera& camera, int32_t width, int32_t height, DrawList& out);
    // Clears `out` and fills it with everything `camera` sees.
    void Build(World& world, Camera& camera, int32_t width, int32_t height, DrawList& out);

    // Objects skipped by view culling in the last Build (for tests and statistics).
    size_t CulledLastBuild() const { return m_Culled; }

private:
    struct MaterialInfo {
        const Material* material = nullptr;
        uint32_t revision = 0;
        TextureId texture = kNoTexture;
        glm::vec4 color{1.0f};
        glm::vec4 offset{0.0f};
    };
    struct Bucket {
        MeshId mesh;
        uint32_t submesh;
        TextureId texture;
        bool transparent;
        std::vector<InstanceData> instances;
    };

    const MaterialInfo& Info(const Material& material);
    Bucket& FindBucket(MeshId mesh, uint32_t submesh, TextureId texture, bool transparent);
    void AddMeshes(World& world, Camera& camera, DrawList& out);
    void AddLabels(World& world, Camera& camera, DrawList& out);
    // Live particles as round sprites facing the camera, of their size and their system's colour.
    void AddParticles(World& world, Camera& camera, DrawList& out);
    std::vector<Particle> m_ParticleScratch;
    struct LabelEntry {
        float distanceSquared;
        const TextLabel* label;
    };
    std::vector<LabelEntry> m_LabelScratch;

    std::vector<MaterialInfo> m_Materials;  // this frame's materials, looked up linearly (there are few)
    std::vector<Bucket> m_Buckets;          // kept across frames so their storage is reused
    size_t m_LastBucket = 0;
    size_t m_Culled = 0;
    std::vector<std::pair<float, uint32_t>> m_SortScratch;
    std::vector<InstanceData> m_InstanceScratch;
};

}  // namespace Platform
