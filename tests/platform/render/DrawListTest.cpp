// Draw lists are built without a GPU: these check what a frame would draw.

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/RenderSettings.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace RenderTest;
using TestSupport::LogCapture;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so each test starts with its own world, camera
// and builder. The camera pointer comes from a component inside `world`, so it must not be used
// after that world is gone.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is made first, so the camera and the objects that tests add later are created
        // with a scene in place.
        world.Scenes().CreateScene("Main");
        camera = AddCamera(world, {0, 5, 10}, {0, 0, 0});
    }
    // Runs the builder once over the current state of the world, so a test must finish its changes
    // before calling this. The viewport is portrait, 540 by 960, which gives an aspect of 0.5625.
    DrawList Build() {
        DrawList list;
        builder.Build(world, *camera, 540, 960, list);
        return list;
    }
    World world;
    Camera* camera = nullptr;
    DrawListBuilder builder;
};

TEST_F(DrawListTest, CopiesOfOneMeshShareOneInstancedBatchWhateverTheirColour) {
    auto red = MakeMaterial({1, 0, 0});
    auto blue = MakeMaterial({0, 0, 1});
    // Odd values of i take red and even ones blue, so the colours alternate in creation order, 20
    // of each. A builder that split batches on a colour change would yield many batches instead of
    // one. The grid spans x from -4 to 3 and z from 0 to -7.8, in view of the camera.
    for (int i = 0; i < 40; ++i)
        AddModel(world, "Cube", {i % 2 ? red.get() : blue.get()},
                 {static_cast<float>(i % 8) - 4.0f, 0, -i * 0.2f});
    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].instanceCount, 40u);
    EXPECT_EQ(list.DrawCalls(), 1u);
    // Each comparison adds 0 or 1. The count shows that colour travels with the instance: 40
    // copies in one batch still hold 20 red entries.
    int reds = 0;
    for (const InstanceData& instance : list.instances)
        reds += instance.color == glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(reds, 20);
}

TEST_F(DrawListTest, EachSubmeshDrawsWithItsOwnSlotAndMissingSlotsAreSkipped) {
    auto body = MakeMaterial({0.2f, 0.4f, 1});
    auto head = MakeMaterial({1, 0.8f, 0.6f});
    AddModel(world, "Member", {body.get(), head.get()}, {0, 0, 0});
    AddModel(world, "Member", {body.get()}, {1, 0, 0});  // no head material: the head is not drawn
    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 2u);
    // Instances are summed per submesh, so the check doesn't depend on which batch comes first.
    // Submesh 0 is drawn for both objects and submesh 1 only for the one with two materials.
    size_t bodies = 0, heads = 0;
    for (const MeshBatch& b : list.batches)
        (b.submesh == 0 ? bodies : heads) += b.instanceCount;
    EXPECT_EQ(bodies, 2u);
    EXPECT_EQ(heads, 1u);
}

TEST_F(DrawListTest, PropertyBlockOverridesColourAndOffsetWithoutTouchingTheMaterial) {
    auto shared = MakeMaterial({1, 1, 1}, "Stripes");
    // The material carries a non-zero offset of its own, so the plain cube proves that the value
    // is inherited and the tinted one that the block replaces it.
    shared->SetVector("_Offset", {0.0f, 0.25f, 0, 0});
    GameObject* plain = AddModel(world, "Cube", {shared.get()}, {-1, 0, 0});
    GameObject* tinted = AddModel(world, "Cube", {shared.get()}, {1, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", {0, 1, 0, 1});
    block.SetVector("_Offset", {0.5f, 0.75f, 0, 0});
    tinted->GetComponent<Renderer>()->SetPropertyBlock(block);
    const DrawList list = Build();
    ASSERT_EQ(list.instances.size(), 2u);
    // Finds an object's instance by its translation, the fourth column of the model matrix,
    // because the order of instances is not assumed. Exact comparison works as the positions are
    // whole numbers, and the two cubes must stand at different places. With no match it returns a
    // default instance.
    auto find = [&](GameObject* o) {
        for (const InstanceData& i : list.instances)
            if (glm::vec3(i.model[3]) == o->GetTransform()->Position()) return i;
        return InstanceData{};
    };
    EXPECT_EQ(find(plain).color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(find(plain).uvOffset, glm::vec4(0, 0.25f, 0, 0));
    EXPECT_EQ(find(tinted).color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(find(tinted).uvOffset, glm::vec4(0.5f, 0.75f, 0, 0));
    EXPECT_EQ(shared->color, Color(1, 1, 1, 1));
}

TEST_F(DrawListTest, HiddenThingsAreNotDrawn) {
    auto m = MakeMaterial({1, 1, 1});
    AddModel(world, "Cube", {m.get()}, {0, 0, 0});
    AddModel(world, "Cube", {m.get()}, {0, 0, 200});    // behind the camera
    AddModel(world, "Cube", {m.get()}, {0, 0, -2000});  // past the far plane
    AddModel(world, "Cube", {m.get()}, {1, 0, 0})->SetActive(false);
    AddModel(world, "Cube", {m.get()}, {2, 0, 0})->GetComponent<Renderer>()->enabled = false;
    GameObject* otherLayer = AddModel(world, "Cube", {m.get()}, {-1, 0, 0});
    otherLayer->SetLayer(5);
    // Clears bit 5 alone, so the camera still sees the other layers, including the one the
    // remaining cubes are on.
    camera->cullingMask = ~(1 << 5);
    const DrawList list = Build();
    EXPECT_EQ(list.InstanceCount(), 1u);
    // Just the cubes outside the view volume count as culled: the one behind the camera and the
    // one past the far plane. The inactive, disabled and masked-out cubes are dropped without
    // being counted.
    EXPECT_EQ(builder.CulledLastBuild(), 2u);
}

// The glass spheres are added before the solid one, and the near one before the far one, so
// drawing in creation order would fail both checks. From the camera at (0, 5, 10) the sphere at z
// = 2 is about 9.4 units away and the one at z = -4 about 14.9.
TEST_F(DrawListTest, TransparentCopiesComeAfterOpaqueOnesFarthestFirst) {
    auto glass = MakeMaterial({1, 1, 1, 0.5f});
    auto solid = MakeMaterial({1, 1, 1, 1});
    AddModel(world, "Sphere", {glass.get()}, {0, 0, 2});
    AddModel(world, "Sphere", {glass.get()}, {0, 0, -4});
    AddModel(world, "Sphere", {solid.get()}, {0, 0, 0});
    const DrawList list = Build();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_TRUE(list.batches[1].transparent);
    // A batch refers to a run of the shared instance array, so its first sphere is at
    // `firstInstance`, not at index 0.
    const uint32_t first = list.batches[1].firstInstance;
    EXPECT_EQ(list.instances[first].model[3].z, -4.0f);
    EXPECT_EQ(list.instances[first + 1].model[3].z, 2.0f);
}

TEST_F(DrawListTest, CameraProjectionFollowsItsSettingsAndTheViewport) {
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    DrawList list = Build();
    // Build writes the viewport's aspect back into the camera.
    EXPECT_FLOAT_EQ(camera->aspect, 540.0f / 960.0f);
    // An orthographic camera maps its half height to the edge of clip space.
    EXPECT_NEAR(list.projection[1][1], 1.0f / 4.0f, 1e-6f);
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    list = Build();
    // The vertical scale of a perspective matrix is 1 / tan(fov / 2), and tan(45 degrees) is 1.
    // The list is reused here, so this also shows that a second Build replaces the earlier
    // projection.
    EXPECT_NEAR(list.projection[1][1], 1.0f, 1e-5f);
}

// The render settings are static and outlive the fixture, hence the Reset at the end. The checks
// are EXPECTs, which carry on after a failure; an ASSERT would return before the Reset and leave
// fog on for later tests.
TEST_F(DrawListTest, FogLightAndBendComeFromTheSceneSettings) {
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5.0f;
    RenderSettings::fogEndDistance = 50.0f;
    GameObject* sun = world.CreateObject("Sun");
    // The sun stays where it was created and is aimed at a point straight below the origin, so its
    // light direction has y = -1.
    sun->GetTransform()->LookAt({0, -1, 0});
    sun->AddComponent<DirectionalLight>()->intensity = 0.5f;
    world.CreateObject("Bend")->AddComponent<WorldBend>()->curvatureY = 0.01f;
    const DrawList list = Build();
    EXPECT_TRUE(list.fog);
    EXPECT_EQ(list.fogStart, 5.0f);
    EXPECT_EQ(list.fogEnd, 50.0f);
    EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_NEAR(list.lightColor.r, 0.5f, 1e-5f);
    EXPECT_EQ(list.bend, glm::vec2(0.0f, 0.01f));
    RenderSettings::Reset();
}

TEST_F(DrawListTest, WorldLabelsBecomeOneBatchOfGlyphQuads) {
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.CreateObject("Label");
        o->GetTransform()->SetPosition({static_cast<float>(i), 1, 0});
        auto* label = o->AddComponent<TextLabel>();
        label->text = "x2 ";
        // One label of the three is bold, so the single batch below also shows that weight doesn't
        // split it.
        label->bold = i == 1;
    }
    const DrawList list = Build();
    ASSERT_EQ(list.worldSprites.size(), 1u);
    EXPECT_EQ(list.worldSprites[0].quadCount, 6u);  // two visible glyphs each; the space draws nothing
}

TEST_F(DrawListTest, AWorldLabelOnAStretchedParentKeepsItsLettersShape) {
    // The same tilted label on a plain block and on a block stretched long and wide: the stretch must
    // not shear or enlarge the letters (each glyph quad keeps its edges and right angles).
    auto glyphEdges = [&](const glm::vec3& parentScale) {
        // Each call has its own world and builder, so the list holds the quad of this one glyph
        // and nothing from the other call.
        World local;
        local.Scenes().CreateScene("Main");
        GameObject* block = local.CreateObject("Block");
        block->GetTransform()->SetLocalScale(parentScale);
        GameObject* o = local.CreateObject("Label", block->GetTransform());
        o->GetTransform()->SetLocalPosition({0.0f, 2.6f, 0.6f});
        // The tilt makes the parent's stretch matter. A unit up edge turned by 30 degrees has y
        // 0.866 and z 0.5 in size; scaling z by 12 would make it about 6.06 long instead of 1.
        o->GetTransform()->SetLocalEulerAngles({-30.0f, 0.0f, 0.0f});
        o->AddComponent<TextLabel>()->text = "9";
        Camera* view = AddCamera(local, {0.0f, 6.0f, 30.0f}, {0.0f, 0.0f, 0.0f});
        DrawListBuilder labels;
        DrawList list;
        labels.Build(local, *view, 540, 960, list);
        EXPECT_EQ(list.spriteVertices.size(), 4u);
        // EXPECT doesn't stop the lambda, and ASSERT can't be used where a value is returned, so
        // this keeps the indexing below in range.
        if (list.spriteVertices.size() < 4) return glm::vec3(0.0f);
        // Vertex 0 is the shared corner: vertex 1 ends one edge and vertex 3 the adjacent one. The
        // result packs both lengths and their dot product, which is zero for a right angle.
        const glm::vec3 across = list.spriteVertices[1].position - list.spriteVertices[0].position;
        const glm::vec3 up = list.spriteVertices[3].position - list.spriteVertices[0].position;
        return glm::vec3(glm::length(across), glm::length(up), glm::dot(across, up));
    };
    const glm::vec3 plain = glyphEdges({1.0f, 1.0f, 1.0f});
    const glm::vec3 stretched = glyphEdges({1.3f, 1.0f, 12.0f});
    // If no glyph were produced both results would be zero vectors and match each other, so a real
    // width is required first.
    ASSERT_GT(plain.x, 0.0f);
    EXPECT_NEAR(stretched.x, plain.x, 1e-4f);
    EXPECT_NEAR(stretched.y, plain.y, 1e-4f);
    EXPECT_NEAR(stretched.z, 0.0f, 1e-4f) << "the glyph is sheared";
}

TEST(MeshLibrary, BuiltInShapesHaveClosedBoundsAndValidIndices) {
    for (const char* name :
         {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Member", "Gate", "Coin"}) {
        SCOPED_TRACE(name);
        const MeshId id = MeshLibrary::Global().Find(name);
        // Stops before Get is called with an id that names no mesh.
        ASSERT_NE(id, kNoMesh);
        const MeshData& mesh = MeshLibrary::Global().Get(id);
        ASSERT_FALSE(mesh.submeshes.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Every index must name an existing vertex, so the largest one allowed is the vertex count
        // minus one.
        for (uint16_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            ASSERT_LE(glm::length(v.position - mesh.boundsCenter), mesh.boundsRadius + 1e-4f);
        // The last submesh must end exactly where the index array ends, so no trailing triangles
        // are left undrawn and none are read past the end.
        const Submesh& last = mesh.submeshes.back();
        EXPECT_EQ(last.firstIndex + last.indexCount, mesh.indices.size());
    }
    EXPECT_EQ(MeshLibrary::Global().Find("Teapot"), kNoMesh);
}

TEST(MeshLibrary, FrontFacesPointOutward) {
    // Counter-clockwise triangles must face away from the centre, or back-face culling hides them.
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule"}) {
        SCOPED_TRACE(name);
        const MeshData& mesh = MeshLibrary::Global().Get(MeshLibrary::Global().Find(name));
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
            // For counter-clockwise corners the cross product points out of the front face, and
            // its length is twice the triangle's area.
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-7f) continue;  // degenerate at the poles
            // The vector from the bounds centre to the triangle's centroid stands for "outward".
            // That holds for convex solids like these four; on a flat mesh the dot product would
            // be zero.
            ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - mesh.boundsCenter), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshFilter, UnknownMeshIsLoggedOnceAndDrawsNothing) {
    World world;
    world.Scenes().CreateScene("Main");
    Camera* camera = AddCamera(world, {0, 0, 5}, {0, 0, 0});
    auto m = MakeMaterial({1, 1, 1});
    // Capturing starts before the model is added, so a warning counts whether it comes from adding
    // the model or from a build.
    LogCapture log;
    AddModel(world, "Teapot", {m.get()}, {0, 0, 0});
    DrawListBuilder builder;
    DrawList list;
    builder.Build(world, *camera, 100, 100, list);
    // The second build is what tests "once": a warning logged per build would make the count 2.
    builder.Build(world, *camera, 100, 100, list);
    EXPECT_EQ(list.InstanceCount(), 0u);
    EXPECT_EQ(log.Count(LogKind::Warning), 1u);
}

}  // namespace
