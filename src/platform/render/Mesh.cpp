/*
 * Builds mesh geometry on the CPU: the basic shapes and the steps for joining meshes into larger
 * ones. A shape pushes vertices, then indices wound counter-clockwise seen from outside, mostly
 * through AddQuad; CloseSubmesh then turns the indices added since the last call into a part, and
 * ComputeBounds runs last because it reads the finished vertices. Cylinder and Capsule share
 * Revolve, which sweeps a profile around +Y. Indices are 16-bit, so slice, stack and cell counts
 * must keep a mesh within 65536 vertices, and they must be above zero because they are divisors.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

namespace Platform {

namespace {
constexpr float kPi = 3.14159265358979f;

// Splits the quad along its a-c diagonal. The corners must go counter-clockwise seen from the
// front, or both triangles become back faces.
void AddQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}
}  // namespace

// The new part starts where the last one ended, so parts are contiguous and cover the indices in
// order. With 108 indices closed as {0, 108} and 6 more added, the next call stores {108, 6}. A
// call with nothing added stores a part of zero indices.
void MeshData::CloseSubmesh() {
    const uint32_t begin = submeshes.empty() ? 0 : submeshes.back().firstIndex + submeshes.back().indexCount;
    submeshes.push_back({begin, static_cast<uint32_t>(indices.size()) - begin});
}

// Takes the middle of the bounding box as the centre, then the distance to the farthest vertex as
// the radius, which can be tighter than the box's half diagonal. Cube gives centre 0 and radius
// about 0.866. Without vertices the old bounds stay.
void MeshData::ComputeBounds() {
    if (vertices.empty()) return;
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter = (lo + hi) * 0.5f;
    boundsRadius = 0.0f;
    for (const MeshVertex& v : vertices)
        boundsRadius = std::max(boundsRadius, glm::length(v.position - boundsCenter));
}

// Adds no submesh and leaves the bounds alone; the caller does both afterwards.
void MeshData::Append(const MeshData& other, const glm::vec3& offset, const glm::vec3& scale) {
    assert(vertices.size() + other.vertices.size() < 65536 && "a mesh holds at most 65536 vertices");
    const auto base = static_cast<uint16_t>(vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = v.position * scale + offset;
        // Normals take the inverse scale so that they stay perpendicular to a surface stretched
        // unevenly; each scale component must therefore be non-zero.
        v.normal = glm::normalize(v.normal / scale);
        vertices.push_back(v);
    }
    // The copied indices count from 0 in their own mesh, so they shift by the vertices already
    // present here.
    for (uint16_t index : other.indices)
        indices.push_back(static_cast<uint16_t>(base + index));
}

namespace Meshes {

MeshData Cube() {
    MeshData m;
    m.name = "Cube";
    // Each face: its normal and two in-plane axes (u to the right, v up when seen from outside).
    const glm::vec3 faces[6][3] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Faces share no vertices, since each needs its own normal and full 0..1 uv: 24 vertices and
    // 36 indices. The u axis crossed with v gives the normal, which makes the corner order
    // counter-clockwise from outside. On the first face, corner (0, 0) lands at (-0.5, -0.5, 0.5).
    for (const auto& f : faces) {
        const auto base = static_cast<uint16_t>(m.vertices.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& c : corners)
            m.vertices.push_back({f[0] * 0.5f + f[1] * (c.x - 0.5f) + f[2] * (c.y - 0.5f), f[0], c});
        AddQuad(m, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                static_cast<uint16_t>(base + 3));
    }
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Sphere(int32_t slices, int32_t stacks) {
    MeshData m;
    m.name = "Sphere";
    for (int32_t i = 0; i <= stacks; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(stacks);
        const float phi = v * kPi;  // from the top pole down
        // Runs to slices inclusive: the last column repeats the first position with u = 1 instead
        // of 0, so the texture does not run backwards across the seam. The defaults give 13 rows
        // of 21 vertices.
        for (int32_t j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float theta = u * 2.0f * kPi;
            const glm::vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi),
                              std::sin(phi) * std::cos(theta)};
            m.vertices.push_back({n * 0.5f, n, {u, 1.0f - v}});
        }
    }
    const int32_t row = slices + 1;
    for (int32_t i = 0; i < stacks; ++i)
        for (int32_t j = 0; j < slices; ++j) {
            const auto a = static_cast<uint16_t>(i * row + j);
            const auto b = static_cast<uint16_t>((i + 1) * row + j);
            // Row i + 1 lies below row i, so the order is top left, bottom left, bottom right, top
            // right. At the poles one triangle of each quad collapses to no area.
            AddQuad(m, a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1));
        }
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

namespace {
// A ring-based solid of revolution around +Y: profile points (radius, height, normal of the profile).
struct ProfilePoint {
    float radius, y, normalRadial, normalY, v;
};
// Profile points must run from top to bottom, because the winding treats point i + 1 as the lower
// ring. Each point becomes a ring of slices + 1 vertices, with the seam vertex doubled as in
// Sphere.
void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int32_t slices) {
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int32_t j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float theta = u * 2.0f * kPi;
            const float s = std::sin(theta), c = std::cos(theta);
            m.vertices.push_back(
                {{p.radius * s, p.y, p.radius * c},
                 glm::normalize(glm::vec3(p.normalRadial * s, p.normalY, p.normalRadial * c)),
                 {u, p.v}});
        }
    const int32_t row = slices + 1;
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int32_t j = 0; j < slices; ++j) {
            const auto a = static_cast<uint16_t>(base + static_cast<int32_t>(i + 1) * row + j);  // lower ring
            const auto b = static_cast<uint16_t>(base + static_cast<int32_t>(i) * row + j);      // upper ring
            AddQuad(m, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1), b);
        }
}
// A fan around its own centre vertex. The rim is not shared with the side wall because its normals
// point along Y; the angle grows from +Z towards +X, counter-clockwise seen from above, so the
// downward disc swaps a and b.
void Disc(MeshData& m, float y, float radius, bool up, int32_t slices) {
    const auto center = static_cast<uint16_t>(m.vertices.size());
    const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int32_t j = 0; j <= slices; ++j) {
        const float theta = static_cast<float>(j) / static_cast<float>(slices) * 2.0f * kPi;
        const float s = std::sin(theta), c = std::cos(theta);
        m.vertices.push_back({{radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
    }
    for (int32_t j = 0; j < slices; ++j) {
        const auto a = static_cast<uint16_t>(center + 1 + j);
        const auto b = static_cast<uint16_t>(a + 1);
        if (up)
            m.indices.insert(m.indices.end(), {center, a, b});
        else
            m.indices.insert(m.indices.end(), {center, b, a});
    }
}
}  // namespace

MeshData Cylinder(int32_t slices) {
    MeshData m;
    m.name = "Cylinder";
    Revolve(m, {{0.5f, 1.0f, 1, 0, 1}, {0.5f, -1.0f, 1, 0, 0}}, slices);
    Disc(m, 1.0f, 0.5f, true, slices);
    Disc(m, -1.0f, 0.5f, false, slices);
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Capsule(int32_t slices, int32_t capStacks) {
    MeshData m;
    m.name = "Capsule";
    std::vector<ProfilePoint> profile;
    for (int32_t i = 0; i <= capStacks; ++i) {  // top cap, pole to equator
        const float a = static_cast<float>(i) / static_cast<float>(capStacks) * kPi * 0.5f;
        const float r = std::sin(a), y = std::cos(a);
        profile.push_back({0.5f * r, 0.5f + 0.5f * y, r, y, 0.75f + 0.25f * y});
    }
    // The equator appears in both caps, at y = 0.5 and y = -0.5, and the band Revolve puts between
    // those two rings is the straight side. Along it v runs from 0.75 to 0.25.
    for (int32_t i = 0; i <= capStacks; ++i) {  // bottom cap, equator to pole
        const float a = static_cast<float>(i) / static_cast<float>(capStacks) * kPi * 0.5f;
        const float r = std::cos(a), y = -std::sin(a);
        profile.push_back({0.5f * r, -0.5f + 0.5f * y, r, y, 0.25f + 0.25f * y});
    }
    Revolve(m, profile, slices);
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Plane(int32_t cells) {
    MeshData m;
    m.name = "Plane";
    for (int32_t i = 0; i <= cells; ++i)
        for (int32_t j = 0; j <= cells; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(cells);
            const float v = static_cast<float>(i) / static_cast<float>(cells);
            // z falls as v grows, so row 0 is the +Z edge and the quads below face up. The default
            // 10 cells give 121 vertices, 1 unit apart.
            m.vertices.push_back({{(u - 0.5f) * 10.0f, 0.0f, (0.5f - v) * 10.0f}, {0, 1, 0}, {u, v}});
        }
    const int32_t row = cells + 1;
    for (int32_t i = 0; i < cells; ++i)
        for (int32_t j = 0; j < cells; ++j) {
            const auto a = static_cast<uint16_t>(i * row + j);
            AddQuad(m, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1 + row),
                    static_cast<uint16_t>(a + row));
        }
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

MeshData Quad() {
    MeshData m;
    m.name = "Quad";
    m.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 0}},
                  {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 0}},
                  {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 1}},
                  {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 1}}};
    AddQuad(m, 0, 1, 2, 3);
    m.CloseSubmesh();
    m.ComputeBounds();
    return m;
}

}  // namespace Meshes

}  // namespace Platform
