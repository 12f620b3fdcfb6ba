#pragma once
// Meshes by name. The built-in shapes ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad") and
// the simple procedural models ("Member", "Gate", "Coin") are made on first use; game code may add its
// own. A mesh, once added, lives for the whole run and keeps its id (the GPU copy is keyed by it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace Platform {

using MeshId = int32_t;
constexpr MeshId kNoMesh = -1;

class MeshLibrary {
public:
    static MeshLibrary& Global();

    // The mesh of that name (made now if it is a built-in one), or kNoMesh.
    MeshId Find(std::string_view name);
    // Adds (or replaces, keeping the id) a mesh under its name.
    MeshId Add(MeshData mesh);
    const MeshData& Get(MeshId id) const { return *m_Meshes[static_cast<size_t>(id)]; }
    size_t Count() const { return m_Meshes.size(); }
    // Bumped whenever a mesh is replaced, so GPU copies know to upload again.
    uint32_t Revision(MeshId id) const { return m_Revisions[static_cast<size_t>(id)]; }

private:
    std::vector<std::unique_ptr<MeshData>> m_Meshes;
    std::vector<uint32_t> m_Revisions;
};

namespace Models {
// A gang member standing on the origin, about 1.1 high: part 0 the body, part 1 the head.
MeshData Member();
// A gate 4 wide and 3 high standing on the origin: part 0 the frame, part 1 the panel facing +Z.
MeshData Gate();
// A coin of diameter 0.6 standing upright and facing +Z: part 0 the rim and faces.
MeshData Coin();
}  // namespace Models

}  // namespace Platform
