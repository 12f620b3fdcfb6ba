/*
 * Exercises slot replacement on a renderer, per-renderer property blocks, named material values
 * and the loading of both from content. The fixture builds one renderer with three materials plus
 * a fourth that starts outside the list, and the tests put that fourth one in by index. Two kinds
 * of state are kept apart throughout: materials are shared by pointer, so an edit shows wherever
 * they are used, while the slot list and the property block belong to a single renderer. The last
 * test builds its own world from JSON files instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Utilities.h"
#include "platform/AssetDatabase.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Utilities::Utilities;
using Platform::Color;
using Platform::Material;
using Platform::MaterialPropertyBlock;
using Platform::Renderer;

class ChangeMaterialTest : public CoreTest::CoreFixture {
protected:
    ChangeMaterialTest() {
        body = world.Assets().Create<Material>("Body");
        hat = world.Assets().Create<Material>("Hat");
        trim = world.Assets().Create<Material>("Trim");
        gate = world.Assets().Create<Material>("Gate");
        // Differs from the white that a new material starts with, so a swap that altered or reset
        // the colour would show up in the first test.
        gate->color = Color(0, 1, 0, 1);
        renderer = world.CreateObject("Runner")->AddComponent<Renderer>();
        renderer->materials = {body, hat, trim};
    }

    // The world creates all of these, so the fixture keeps plain pointers and deletes nothing.
    Material* body;
    Material* hat;
    Material* trim;
    Material* gate;
    Renderer* renderer;
};

TEST_F(ChangeMaterialTest, ReplacesOneSlotAndKeepsTheOthers) {
    // The call hands back the renderer it was given, which is why the address is compared and not
    // just the contents.
    Renderer& result = Utilities::ChangeMaterial(*renderer, gate, 1);
    EXPECT_EQ(&result, renderer);
    ASSERT_EQ(renderer->materials.size(), 3u);
    EXPECT_EQ(renderer->GetMaterial(0), body);
    EXPECT_EQ(renderer->GetMaterial(1), gate);
    EXPECT_EQ(renderer->GetMaterial(2), trim);
    EXPECT_EQ(gate->color, Color(0, 1, 0, 1)) << "the shared material itself is put in, unchanged";

    // One material may fill several slots: slot 1 already holds it, and putting it in slot 0 as
    // well does not move it.
    Utilities::ChangeMaterial(*renderer, gate, 0);
    EXPECT_EQ(renderer->GetMaterial(0), gate);
    EXPECT_EQ(renderer->GetMaterial(1), gate);
}

TEST_F(ChangeMaterialTest, ASlotTheRendererDoesNotHaveIsLoggedAndChangesNothing) {
    // With three slots the valid indices are 0 to 2, so these are one below the range, the first
    // one past it and one far beyond.
    for (int32_t index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        // A new capture for each index, so an error logged for -1 cannot satisfy the check for 3.
        TestSupport::LogCapture log;
        Utilities::ChangeMaterial(*renderer, gate, index);
        EXPECT_TRUE(log.Contains("no material slot", Platform::LogKind::Error));
        EXPECT_EQ(renderer->materials, (std::vector<Platform::Ref<Material>>{body, hat, trim}));
    }
    // With no materials even index 0 is out of range, and the call must not grow the list to make
    // room.
    Renderer* bare = world.CreateObject("Bare")->AddComponent<Renderer>();
    Utilities::ChangeMaterial(*bare, gate, 0);
    EXPECT_TRUE(bare->materials.empty());
}

TEST_F(ChangeMaterialTest, OnlyThisRendererChangesWhileSharedMaterialsShowEverywhere) {
    Renderer* other = world.CreateObject("Other")->AddComponent<Renderer>();
    other->materials = {body};
    Utilities::ChangeMaterial(*renderer, gate, 0);
    EXPECT_EQ(other->GetMaterial(0), body);
    // Edits the material itself, not a slot, so the change is seen through the other renderer,
    // which still points to it.
    body->color = Color(1, 0, 0, 1);
    EXPECT_EQ(other->GetMaterial(0)->color, Color(1, 0, 0, 1));
}

TEST_F(ChangeMaterialTest, PropertyBlockOverridesWithoutTouchingTheMaterial) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_BaseColor", Color(0.2f, 0.4f, 0.6f, 1));
    block.SetVector("_Offset", {0, 0.5f, 0, 0});
    // Setting a name again replaces its value. Two names are set in three calls, so the block read
    // back holds 2 properties and the offset is 0.75, not 0.5.
    block.SetVector("_Offset", {0, 0.75f, 0, 0});
    renderer->SetPropertyBlock(block);
    block.Clear();  // the renderer keeps its own copy

    ASSERT_TRUE(renderer->HasPropertyBlock());
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(read.GetVector("_Offset"), glm::vec4(0, 0.75f, 0, 0));
    EXPECT_EQ(read.Properties().size(), 2u);
    EXPECT_FALSE(read.HasProperty("_Missing"));
    // An unknown name reads as a zero vector, so HasProperty is the way to tell a missing value
    // from a stored zero.
    EXPECT_EQ(read.GetVector("_Missing"), glm::vec4(0.0f));
    // The overrides stayed in the block: the material keeps its white and gains no offset
    // property.
    EXPECT_EQ(body->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(body->HasProperty("_Offset"));

    // Setting an empty block is how an override is removed; the renderer then reports that it has
    // none.
    renderer->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(ChangeMaterialTest, MaterialValuesByName) {
    EXPECT_TRUE(body->HasProperty("_BaseColor"));
    body->SetColor("_BaseColor", Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(body->color, Color(0.5f, 0.25f, 0, 1)) << "_BaseColor is the base colour";
    body->SetVector("_Offset", {0, 2, 0, 0});
    EXPECT_TRUE(body->HasProperty("_Offset"));
    EXPECT_EQ(body->GetVector("_Offset"), glm::vec4(0, 2, 0, 0));
    body->SetVector("_Offset", {0, 3, 0, 0});
    // Only the offset is counted, once despite two writes, because the base colour goes to the
    // color field and not into the property list.
    EXPECT_EQ(body->properties.size(), 1u);
    EXPECT_EQ(body->GetVector("_Offset"), glm::vec4(0, 3, 0, 0));
    // A colour that was not set reads as all zeros, alpha included, not as opaque white.
    EXPECT_EQ(body->GetColor("_Tint"), Color(0, 0, 0, 0));
}

TEST_F(ChangeMaterialTest, CopiesShareTheSlotsButNotTheBlock) {
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color(1, 0, 0, 1));
    renderer->SetPropertyBlock(block);
    Platform::GameObject* copy = world.Instantiate(*renderer->GetGameObject());
    Renderer* copied = copy->GetComponent<Renderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->materials, renderer->materials);
    EXPECT_FALSE(copied->HasPropertyBlock());
    // The copy starts with equal slots but has its own list, so replacing its slot 2 leaves the
    // original's trim in place.
    Utilities::ChangeMaterial(*copied, gate, 2);
    EXPECT_EQ(renderer->GetMaterial(2), trim);
}

TEST(MaterialContent, RenderersAndMaterialsReadFromContent) {
    CoreTest::ScratchContent content;
    content.WriteAsset("Materials/Red.json",
                       R"({"type": "Material", "color": {"r": 1, "g": 0, "b": 0, "a": 1},
        "mainTexture": "stripes", "properties": [{"name": "_Offset", "value": {"x": 0, "y": 0.5, "z": 0, "w": 0}}]})");
    content.WriteAsset("Materials/Blue.json", R"({"type": "Material", "color": "#0000FF"})");
    // Materials are named by file name without folder or extension. The null entry must keep its
    // place, giving three slots rather than two.
    content.Write("Scenes/Level.json", R"({"objects": [{"name": "Platform", "components": [
        {"type": "Renderer", "materials": ["Red", "Blue", null]}]}]})");
    Platform::World world;
    world.SetContentRoot(content.Root());
    ASSERT_NE(world.Scenes().LoadScene("Level"), nullptr);

    Platform::GameObject* platform = world.FindObjectByName("Platform");
    ASSERT_NE(platform, nullptr);
    Renderer* renderer = platform->GetComponent<Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled);
    ASSERT_EQ(renderer->materials.size(), 3u);
    Material* red = renderer->GetMaterial(0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Name(), "Red");
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_EQ(red->mainTexture, "stripes");
    EXPECT_EQ(red->GetVector("_Offset"), glm::vec4(0, 0.5f, 0, 0));
    ASSERT_NE(renderer->GetMaterial(1), nullptr);
    // A colour string of six digits has no alpha part, and alpha then becomes 1.
    EXPECT_EQ(renderer->GetMaterial(1)->color, Color(0, 0, 1, 1));
    // A null slot and an index past the end both give nullptr; only the size check above tells
    // slot 2 from the missing slot 3.
    EXPECT_EQ(renderer->GetMaterial(2), nullptr);
    EXPECT_EQ(renderer->GetMaterial(3), nullptr);
}

}  // namespace
