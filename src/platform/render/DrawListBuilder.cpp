/*
 * Turns the world as one camera sees it into a DrawList. Build sets up the camera, lighting and
 * bend first, because the later passes read the view, projection, bend and eye position back from
 * the list. Meshes are culled, sorted into buckets of equal mesh, submesh, texture and
 * transparency, and then copied out as contiguous runs of instances. Labels and particles go out
 * as world-space quads through a SpriteWriter. Buckets and scratch vectors are members, so their
 * storage carries over from one build to the next.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/RenderSettings.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteWriter.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {

constexpr std::string_view kOffset = "_Offset";
// World-space text: 100 points of font size make one world unit.
constexpr float kWorldUnitsPerPoint = 0.01f;

// The six clip planes of a view-projection matrix, in world space. A point is visible where its
// clip coordinates lie between -w and w, so each plane is the matrix's last row plus or minus
// another row, with its normal pointing inward.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns first, so a row is gathered as m[column][row].
        const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
        const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
        const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
        const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // Dividing by the normal's length turns the plane equation into a distance in world units,
        // which Outside compares with a radius.
        for (glm::vec4& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // True only if the sphere lies wholly behind a single plane: with radius 1, a distance of -1.5
    // rejects it and -0.5 keeps it. A sphere just off a corner of the view may be kept, which
    // costs a draw but loses nothing visible.
    bool Outside(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
        return false;
    }
};

// Tests bit number layer of the mask: a mask of 5 (binary 101) admits layers 0 and 2, and -1
// admits 0 to 31. The layer must be in that range, as a longer shift is undefined.
bool InMask(int32_t mask, int32_t layer) {
    return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u;
}

}  // namespace

void DrawListBuilder::SetUpCamera(Camera& camera, int32_t width, int32_t height, DrawList& out) {
    out.viewportWidth = width;
    out.viewportHeight = height;
    // A viewport without height gets an aspect of 1 instead of a division by zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    camera.aspect = aspect;
    const Transform& t = *camera.GetTransform();
    const glm::vec3 position = t.Position();
    // The view is the inverse of the camera's placement: move the eye to the origin, then undo the
    // rotation. The conjugate is that inverse only for a unit quaternion; the camera's scale plays
    // no part.
    out.view = glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -position);
    out.cameraPosition = position;
    // Both projections divide by far minus near, so far is kept beyond near; a near plane above
    // zero keeps perspective depth from collapsing.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    if (camera.orthographic) {
        // The size is half the visible height: 5 at an aspect of 2 shows 20 by 10 units.
        const float h = camera.orthographicSize;
        out.projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        out.projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1e-2f, 179.0f)), aspect,
                                          nearPlane, farPlane);
    }
    const Color& bg = camera.backgroundColor;
    out.clearColor = {bg.r, bg.g, bg.b, bg.a};
    // Screen quads are given in pixels, with the origin at the bottom left and y going up.
    out.screenProjection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

// Finds the material by its address, or resolves its texture, colour and offset once and stores
// them. The reference points into m_Materials, so it holds only until a later call adds an entry.
const DrawListBuilder::MaterialInfo& DrawListBuilder::Info(const Material& material) {
    for (const MaterialInfo& info : m_Materials)
        if (info.material == &material) return info;
    MaterialInfo info;
    info.material = &material;
    info.texture =
        material.mainTexture.empty() ? kNoTexture : TextureLibrary::Global().Find(material.mainTexture);
    info.color = material.color.ToVec4();
    info.offset = material.GetVector(kOffset);
    m_Materials.push_back(info);
    return m_Materials.back();
}

// Tries the bucket of the previous hit before the linear search, so a run of alike objects costs
// one comparison each. The returned reference may be invalidated by the next call, which can grow
// m_Buckets; AddMeshes therefore uses it at once.
DrawListBuilder::Bucket& DrawListBuilder::FindBucket(MeshId mesh, uint32_t submesh, TextureId texture,
                                                     bool transparent) {
    auto matches = [&](const Bucket& b) {
        return b.mesh == mesh && b.submesh == submesh && b.texture == texture && b.transparent == transparent;
    };
    if (m_LastBucket < m_Buckets.size() && matches(m_Buckets[m_LastBucket])) return m_Buckets[m_LastBucket];
    for (size_t i = 0; i < m_Buckets.size(); ++i)
        if (matches(m_Buckets[i])) {
            m_LastBucket = i;
            return m_Buckets[i];
        }
    m_Buckets.push_back({mesh, submesh, texture, transparent, {}});
    m_LastBucket = m_Buckets.size() - 1;
    return m_Buckets.back();
}

void DrawListBuilder::Build(World& world, Camera& camera, int32_t width, int32_t height, DrawList& out) {
    out.Clear();
    SetUpCamera(camera, width, height, out);

    const DirectionalLight* light = DirectionalLight::Current();
    // The current light comes from a list shared by all worlds, so one that belongs to a different
    // world is passed over for the default below. The bend is treated the same way.
    if (light && light->GetGameObject()->GetWorld() == &world) {
        out.lightDirection = glm::normalize(light->GetTransform()->Forward());
        out.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    } else {
        out.lightDirection = glm::normalize(glm::vec3(-0.3f, -1.0f, -0.45f));
        out.lightColor = glm::vec3(1.0f, 0.97f, 0.92f);
    }
    const Color& ambient = RenderSettings::ambientLight;
    out.ambient = {ambient.r, ambient.g, ambient.b};
    out.fog = RenderSettings::fog;
    out.fogColor = {RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b};
    out.fogStart = RenderSettings::fogStartDistance;
    // Keeps the fog range from being empty or reversed: a start of 50 and an end of 20 give an end
    // of 50.001.
    out.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
    const WorldBend* bend = WorldBend::Current();
    out.bend = bend && bend->GetGameObject()->GetWorld() == &world
                   ? glm::vec2(bend->curvatureX, bend->curvatureY)
                   : glm::vec2(0.0f);

    AddMeshes(world, camera, out);
    AddLabels(world, camera, out);
    AddParticles(world, camera, out);
}

void DrawListBuilder::AddMeshes(World& world, Camera& camera, DrawList& out) {
    // Material values are read afresh for each build, so a changed colour shows in the next one.
    m_Materials.clear();
    // Buckets stay in place with their capacity; those that get no instance this time are skipped
    // when the batches are written.
    for (Bucket& b : m_Buckets)
        b.instances.clear();
    m_Culled = 0;

    const Frustum frustum(out.projection * out.view);
    const float bendAmount = std::abs(out.bend.x) + std::abs(out.bend.y);
    const glm::vec3 eye = out.cameraPosition;
    MeshLibrary& meshes = MeshLibrary::Global();

    for (MeshFilter* filter : MeshFilter::Active()) {
        GameObject& object = *filter->GetGameObject();
        if (object.GetWorld() != &world || !InMask(camera.cullingMask, object.Layer())) continue;
        Renderer* renderer = filter->GetRenderer();
        if (!renderer || !renderer->enabled || renderer->materials.empty()) continue;
        const MeshId meshId = filter->ResolvedMesh();
        if (meshId == kNoMesh) continue;
        const MeshData& mesh = meshes.Get(meshId);
        const glm::mat4& model = object.GetTransform()->LocalToWorld();

        // The bounding sphere in world space. The centre goes through the whole matrix, while the
        // radius takes the longest axis, so that a stretched mesh still fits: a scale of (1, 3, 1)
        // triples it.
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.boundsCenter, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        float radius = mesh.boundsRadius * scale;
        if (bendAmount > 0.0f) {
            // Bent geometry is drawn away from where it is: widen the test by the largest shift.
            const float d = glm::length(center - eye) + radius;
            // The shift grows with the square of the distance, and |x| + |y| is no less than the
            // length of the combined shift. With a bend of 0.002, a centre 95 away and a radius of
            // 5, d is 100 and the radius becomes 5 + 20 = 25.
            radius += bendAmount * d * d;
        }
        if (frustum.Outside(center, radius)) {
            ++m_Culled;
            continue;
        }

        const MaterialPropertyBlock& block = renderer->PropertyBlock();
        const glm::vec4* blockColor = nullptr;
        const glm::vec4* blockOffset = nullptr;
        // A pointer left null means that the block does not override this value and the material's
        // own is used. An override applies to all parts of the object.
        if (!block.IsEmpty()) {
            blockColor = FindProperty(block.Properties(), Material::kBaseColor);
            blockOffset = FindProperty(block.Properties(), kOffset);
        }
        // Submeshes and materials are paired by index and the surplus of either is not drawn: 3
        // submeshes with 2 materials give 2 parts. A null material skips its part without moving
        // the others.
        const auto parts = static_cast<uint32_t>(std::min(mesh.submeshes.size(), renderer->materials.size()));
        for (uint32_t part = 0; part < parts; ++part) {
            const Material* material = renderer->materials[part].Get();
            if (!material) continue;
            const MaterialInfo& info = Info(*material);
            InstanceData instance;
            instance.model = model;
            instance.color = blockColor ? *blockColor : info.color;
            instance.uvOffset = blockOffset ? *blockOffset : info.offset;
            // The final colour decides, so a property block can make one object translucent while
            // others with the same material stay in the opaque bucket.
            const bool transparent = instance.color.a < 0.999f;
            FindBucket(meshId, part, info.texture, transparent).instances.push_back(instance);
        }
    }

    // Opaque batches first, then the transparent ones, each sorted back to front.
    for (int pass = 0; pass < 2; ++pass)
        for (Bucket& b : m_Buckets) {
            if (b.instances.empty() || b.transparent != (pass == 1)) continue;
            // The first instance is the array's length before this bucket is copied, so the batch
            // has to be made ahead of the inserts: after buckets of 10 and 5 instances the next
            // starts at 15.
            MeshBatch batch{b.mesh,
                            b.submesh,
                            b.texture,
                            b.transparent,
                            static_cast<uint32_t>(out.instances.size()),
                            static_cast<uint32_t>(b.instances.size())};
            if (b.transparent && b.instances.size() > 1) {
                m_SortScratch.clear();
                for (uint32_t i = 0; i < b.instances.size(); ++i) {
                    // Column 3 holds the instance's origin. Its squared distance is negated so
                    // that an ascending sort puts the farthest first: origins 2 and 5 away get the
                    // keys -4 and -25, and the second is drawn first. Equal distances fall back to
                    // the index, which keeps their order steady.
                    const glm::vec3 p{b.instances[i].model[3]};
                    m_SortScratch.push_back({-glm::dot(p - eye, p - eye), i});
                }
                std::sort(m_SortScratch.begin(), m_SortScratch.end());
                for (const auto& [key, index] : m_SortScratch)
                    out.instances.push_back(b.instances[index]);
            } else {
                out.instances.insert(out.instances.end(), b.instances.begin(), b.instances.end());
            }
            out.batches.push_back(batch);
        }
}

void DrawListBuilder::AddLabels(World& world, Camera& camera, DrawList& out) {
    m_LabelScratch.clear();
    world.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy() || !InMask(camera.cullingMask, object.Layer())) return;
        for (const auto& component : object.Components()) {
            const Component& candidate = *component;
            // Compares the exact type, so a class derived from TextLabel is not taken, and the
            // static_cast below is sure to be valid.
            if (typeid(candidate) != typeid(TextLabel)) continue;
            const auto& label = static_cast<const TextLabel&>(*component);
            if (!label.IsActiveAndEnabled() || label.text.empty()) continue;
            // Labels on a canvas belong to the interface pass.
            if (object.GetComponent<RectTransform>()) continue;
            const glm::vec3 offset = object.GetTransform()->Position() - out.cameraPosition;
            // Squared distances sort like real ones and save the root.
            m_LabelScratch.push_back({glm::dot(offset, offset), &label});
        }
    });
    // They write no depth, so the farthest go first and nearer ones cover them where they overlap.
    std::stable_sort(
        m_LabelScratch.begin(), m_LabelScratch.end(),
        [](const LabelEntry& a, const LabelEntry& b) { return a.distanceSquared > b.distanceSquared; });
    SpriteWriter writer(out, out.worldSprites);
    for (const LabelEntry& entry : m_LabelScratch) {
        const TextLabel& label = *entry.label;
        // Placed by its world position and rotation, sized by the smallest axis of its world scale: a
        // label on a stretched parent (a long wall, a squashing effect) keeps its letters' shape rather
        // than being sheared with the block it sits on.
        const Transform& at = *label.GetTransform();
        // The absolute value lets a mirrored axis count by its size: a scale of (-4, 1, 2) has a
        // smallest axis of 1 and gives 0.01 units per point.
        const glm::vec3 scale = glm::abs(at.LossyScale());
        const float size = std::min({scale.x, scale.y, scale.z}) * kWorldUnitsPerPoint;
        const glm::mat4 transform = glm::translate(glm::mat4(1.0f), at.Position()) *
                                    glm::mat4_cast(at.Rotation()) *
                                    glm::scale(glm::mat4(1.0f), glm::vec3(size));
        writer.Text(transform, label.text, label.fontSize, label.alignment, label.bold, label.color.ToVec4());
    }
}

void DrawListBuilder::AddParticles(World& world, Camera& camera, DrawList& out) {
    SpriteWriter writer(out, out.worldSprites);
    const TextureId circle = TextureLibrary::Global().Find("Circle");
    // The camera's right and up axes in the world: the rows of the view's rotation.
    const glm::vec3 right(out.view[0][0], out.view[1][0], out.view[2][0]);
    const glm::vec3 up(out.view[0][1], out.view[1][1], out.view[2][1]);
    world.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy() || !InMask(camera.cullingMask, object.Layer())) return;
        const auto* system = object.GetComponent<ParticleSystem>();
        if (!system || !system->IsActiveAndEnabled() || system->ParticleCount() == 0) return;
        system->GetParticles(m_ParticleScratch);
        const glm::vec4 color = system->startColor.ToVec4();
        for (const Particle& p : m_ParticleScratch) {
            // The size is the full width of the quad, so each corner lies half of it along both
            // axes: a size of 2 reaches from -1 to 1 around the particle.
            const glm::vec3 r = right * (0.5f * p.startSize);
            const glm::vec3 u = up * (0.5f * p.startSize);
            // Counter-clockwise from the lower left as the camera sees it, the winding that
            // GpuRenderer treats as front-facing.
            const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                          p.position - r + u};
            writer.Quad(circle, corners, glm::vec2(0.0f), glm::vec2(1.0f), color);
        }
    });
}

}  // namespace Platform
