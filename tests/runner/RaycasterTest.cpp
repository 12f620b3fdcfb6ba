// The raycaster: a single cast keeps its hit only for a listed tag, a multiple cast keeps every hit
// in query order with the first as the hit, each shape casts forward from the object, and each
// schedule casts when it says.

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "runner/Raycaster.h"

namespace {

using Corvane::Plugins::Raycaster::Raycaster;
using Corvane::Plugins::Raycaster::Type;
using Corvane::Plugins::Raycaster::UpdateMethod;

class RaycasterTest : public ::testing::Test {
protected:
    RaycasterTest() {
        world.Scenes().CreateScene("Main");
        eye = world.CreateObject("Eye")->AddComponent<Raycaster>();
        eye->m_UpdateMethod = UpdateMethod::Manual;
        eye->m_UpdateTimeStep = 1000.0f;  // casts only when a test asks
        eye->m_MaxDistance = 20.0f;
    }
    // A box on the forward axis (-z), `ahead` units away.
    Platform::GameObject* BoxAhead(const std::string& name, float ahead, const std::string& tag = "Untagged",
                                   float x = 0.0f) {
        Platform::GameObject* object = world.CreateObject(name);
        object->SetTag(tag);
        object->GetTransform()->SetPosition({x, 0.0f, -ahead});
        object->AddComponent<Platform::BoxCollider>();
        return object;
    }

    Platform::World world;
    Platform::HeadlessHost host{world, 0.02f};
    Raycaster* eye = nullptr;
};

TEST_F(RaycasterTest, ASingleCastKeepsOnlyAHitWithAListedTag) {
    eye->m_CastMultiple = false;
    eye->m_HitTags = {"Obstacle"};
    host.RunFrames(1);
    eye->Cast();
    EXPECT_FALSE(eye->m_HitObject) << "nothing in the way";

    Platform::GameObject* crate = BoxAhead("Crate", 5.0f, "Prop");
    eye->Cast();
    EXPECT_FALSE(eye->m_HitObject) << "a tag that is not listed";

    crate->SetTag("Obstacle");
    eye->Cast();
    ASSERT_TRUE(eye->m_HitObject);
    EXPECT_EQ(eye->m_HitObject->m_Transform.Get(), crate->GetTransform());
    EXPECT_NEAR(eye->m_HitObject->m_Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(eye->m_HitObject->m_Point.z, -4.5f, 1e-3f);
}

TEST_F(RaycasterTest, AMultipleCastKeepsEveryHitAndTheFirstWhateverItsTag) {
    for (Type type : {Type::Line, Type::Sphere, Type::Box}) {
        SCOPED_TRACE(static_cast<int>(type));
        eye->m_Type = type;
        eye->m_HitTags = {"Obstacle"};
        eye->m_SphereCastSettings.m_Radius = 0.2f;
        eye->m_BoxCastSettings.m_Extens = {0.4f, 0.4f, 0.4f};
        Platform::GameObject* near = BoxAhead("Near", 3.0f, "Prop");
        Platform::GameObject* middle = BoxAhead("Middle", 8.0f, "Obstacle");
        Platform::GameObject* far = BoxAhead("Far", 12.0f);
        Platform::GameObject* aside = BoxAhead("Aside", 6.0f, "Obstacle", 5.0f);
        host.RunFrames(1);
        eye->Cast();
        ASSERT_EQ(eye->m_HitObjects.size(), 3u);
        EXPECT_EQ(eye->m_HitObjects[0].m_Transform.Get(), near->GetTransform());
        EXPECT_EQ(eye->m_HitObjects[1].m_Transform.Get(), middle->GetTransform());
        EXPECT_EQ(eye->m_HitObjects[2].m_Transform.Get(), far->GetTransform());
        ASSERT_TRUE(eye->m_HitObject);
        EXPECT_EQ(eye->m_HitObject->m_Transform.Get(), near->GetTransform()) << "the tags are not consulted";

        for (Platform::GameObject* o : {near, middle, far, aside})
            Platform::Destroy(o);
        host.RunFrames(1);
        eye->Cast();
        EXPECT_TRUE(eye->m_HitObjects.empty());
        EXPECT_FALSE(eye->m_HitObject);
    }
}

TEST_F(RaycasterTest, TheBoxIsCastAlignedWithTheWorldAxes) {
    eye->m_Type = Type::Box;
    eye->m_CastMultiple = true;
    // Turned 45 degrees its corner would reach x = 0.71 + 0.5 and touch the box beside the path.
    eye->m_BoxCastSettings.m_Extens = {1.0f, 1.0f, 1.0f};
    eye->m_BoxCastSettings.m_Orientation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    BoxAhead("Beside", 6.0f, "Untagged", 1.1f);
    host.RunFrames(1);
    eye->Cast();
    EXPECT_TRUE(eye->m_HitObjects.empty());
}

TEST_F(RaycasterTest, EachScheduleCastsWhenItSays) {
    BoxAhead("Crate", 5.0f);
    struct Case {
        UpdateMethod method;
        float step;
        int32_t frames;
        bool castExpected;
    };
    const Case cases[] = {
        {UpdateMethod::EveryFrame, 0, 1, true},
        {UpdateMethod::EveryPhysicsStep, 0, 2, true},
        {UpdateMethod::AfterFrame, 0, 1, true},
        {UpdateMethod::Manual, 0.0f, 1, true},
        // The timer reaches 0.1 after five frames of 0.02 s (give or take the float sum): the cast
        // comes in the sixth or seventh frame.
        {UpdateMethod::Manual, 0.1f, 5, false},
        {UpdateMethod::Manual, 0.1f, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.frames);
        Platform::Destroy(eye->GetGameObject());
        Platform::GameObject* object = world.CreateObject("Eye");
        object->SetActive(false);
        eye = object->AddComponent<Raycaster>();
        eye->m_UpdateMethod = c.method;
        eye->m_UpdateTimeStep = c.step;
        eye->m_MaxDistance = 20.0f;
        object->SetActive(true);
        host.RunFrames(c.frames);
        EXPECT_EQ(eye->m_HitObject.has_value(), c.castExpected);
    }
}

}  // namespace
