#include "platform/render/MeshLibrary.h"

#include <functional>

namespace Platform {

namespace {

struct Builtin {
    std::string_view name;
    MeshData (*make)();
};

const Builtin kBuiltins[] = {
    {"Cube", [] { return Meshes::Cube(); }},         {"Sphere", [] { return Meshes::Sphere(); }},
    {"Cylinder", [] { return Meshes::Cylinder(); }}, {"Capsule", [] { return Meshes::Capsule(); }},
    {"Plane", [] { return Meshes::Plane(); }},       {"Quad", [] { return Meshes::Quad(); }},
    {"Member", [] { return Models::Member(); }},     {"Gate", [] { return Models::Gate(); }},
    {"Coin", [] { return Models::Coin(); }},
};

}  // namespace

MeshLibrary& MeshLibrary::Global() {
    static auto* library = new MeshLibrary();  // lives to the very end of the program
    return *library;
}

MeshId MeshLibrary::Find(std::string_view name) {
    for (size_t i = 0; i < m_Meshes.size(); ++i)
        if (m_Meshes[i]->name == name) return static_cast<MeshId>(i);
    for (const Builtin& builtin : kBuiltins)
        if (builtin.name == name) {
            MeshData mesh = builtin.make();
            mesh.name = std::string(name);
            return Add(std::move(mesh));
        }
    return kNoMesh;
}

MeshId MeshLibrary::Add(MeshData mesh) {
    for (size_t i = 0; i < m_Meshes.size(); ++i)
        if (m_Meshes[i]->name == mesh.name) {
            *m_Meshes[i] = std::move(mesh);
            ++m_Revisions[i];
            return static_cast<MeshId>(i);
        }
    m_Meshes.push_back(std::make_unique<MeshData>(std::move(mesh)));
    m_Revisions.push_back(1);
    return static_cast<MeshId>(m_Meshes.size() - 1);
}

namespace Models {

MeshData Member() {
    MeshData m;
    m.name = "Member";
    m.Append(Meshes::Capsule(12, 4), {0.0f, 0.42f, 0.0f}, {0.42f, 0.3f, 0.36f});
    m.CloseSubmesh();
    m.Append(Meshes::Sphere(12, 8), {0.0f, 0.9f, 0.0f}, glm::vec3(0.36f));
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Gate() {
    MeshData m;
    m.name = "Gate";
    const MeshData cube = Meshes::Cube();
    m.Append(cube, {-2.0f, 1.5f, 0.0f}, {0.2f, 3.0f, 0.2f});
    m.Append(cube, {2.0f, 1.5f, 0.0f}, {0.2f, 3.0f, 0.2f});
    m.Append(cube, {0.0f, 3.0f, 0.0f}, {4.2f, 0.2f, 0.2f});
    m.CloseSubmesh();
    m.Append(Meshes::Quad(), {0.0f, 1.45f, 0.0f}, {3.8f, 2.9f, 1.0f});
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Coin() {
    MeshData m;
    m.name = "Coin";
    MeshData disc = Meshes::Cylinder(20);
    // Stand the cylinder up on its rim: its axis (+Y) becomes +Z.
    for (MeshVertex& v : disc.vertices) {
        v.position = {v.position.x, -v.position.z, v.position.y};
        v.normal = {v.normal.x, -v.normal.z, v.normal.y};
    }
    m.Append(disc, {0.0f, 0.3f, 0.0f}, {0.6f, 0.6f, 0.05f});
    m.CloseSubmesh();
    // A raised centre on both faces, its own part so that it can take a deeper gold than the rim:
    // seen face-on a bright gold saturates, and only the two tones tell a coin from a yellow dot.
    m.Append(disc, {0.0f, 0.3f, 0.0f}, {0.44f, 0.44f, 0.085f});
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

}  // namespace Models

}  // namespace Platform
