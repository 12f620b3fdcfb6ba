#pragma once
// Mesh data on the CPU: interleaved vertices, 16-bit indices and submeshes (index ranges). Submesh i is
// drawn with the material in slot i of the object's Renderer, so a model of several parts (a body and
// a head) carries one material per part.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // counter-clockwise triangles are the front faces
    std::vector<Submesh> submeshes;
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;

    // Ends the part begun at the previous call (or at the start) as one submesh.
    void CloseSubmesh();
    void ComputeBounds();
    // Appends another mesh's triangles (moved, scaled) to the current part.
    void Append(const MeshData& other, const glm::vec3& offset, const glm::vec3& scale = glm::vec3(1.0f));
};

namespace Meshes {
// The built-in shapes, sized like a unit object: a cube of side 1, a sphere of diameter 1, a cylinder and
// a capsule 2 high and 1 wide, a 10 x 10 plane facing +Y, a 1 x 1 quad facing +Z.
MeshData Cube();
MeshData Sphere(int32_t slices = 20, int32_t stacks = 12);
MeshData Cylinder(int32_t slices = 20);
MeshData Capsule(int32_t slices = 16, int32_t capStacks = 6);
MeshData Plane(int32_t cells = 10);
MeshData Quad();
}  // namespace Meshes

}  // namespace Platform
