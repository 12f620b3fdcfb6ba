/*
 * Checks where an instantiating effect puts its copies, how it turns them and what it does with a
 * pool. The fixture registers a Spark template and an owner at x = 5; MakeEffect hangs a player
 * with the effect on that owner and records what OnSpawn reports. Pool settings are taken up by
 * Initialize, so a test sets them between MakeEffect and Initialize, then plays and reads
 * LastSpawned or the pool.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "FeedbacksTestWorld.h"
#include "feedbacks/CorvaneFeedbackInstantiateObject.h"
#include "platform/TemplateLibrary.h"
#include "platform/Transform.h"

using namespace Platform;
using Corvane::Feedbacks::CorvaneFeedbackInstantiateObject;
using PositionModes = CorvaneFeedbackInstantiateObject::PositionModes;
using RotationModes = CorvaneFeedbackInstantiateObject::RotationModes;

namespace {

class InstantiateFeedback : public FeedbacksTest::FeedbacksFixture {
protected:
    InstantiateFeedback() {
        spark = world.Templates().Register("Spark", Json::parse(R"({"name": "Spark"})"));
        owner = world.CreateObject("Owner");
        owner->GetTransform()->SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    }
    CorvaneFeedbackInstantiateObject& MakeEffect() {
        player_ = owner->AddComponent<FeedbackPlayer>();
        auto& effect = player_->AddEffect<CorvaneFeedbackInstantiateObject>("Spawn");
        effect.ObjectToInstantiate.name = "Spark";
        effect.ObjectToInstantiate.root = Ref<GameObject>(spark);
        // Nulls are recorded too, so the list counts OnSpawn calls rather than living copies.
        effect.OnSpawn.AddListener([this](GameObject* copy) { spawned.push_back(copy); });
        return effect;
    }

    GameObject* spark = nullptr;
    GameObject* owner = nullptr;
    FeedbackPlayer* player_ = nullptr;
    std::vector<GameObject*> spawned;
};

TEST_F(InstantiateFeedback, EachPositionModeAddsTheOffset) {
    Transform* target = world.CreateObject("Target")->GetTransform();
    target->SetPosition(glm::vec3(0.0f, 0.0f, -4.0f));
    Transform* parent = world.CreateObject("Parent")->GetTransform();
    parent->SetPosition(glm::vec3(1.0f, 1.0f, 1.0f));
    struct Case {
        PositionModes mode;
        glm::vec3 expected;
    };
    // The offset (0, 1, 0) is added to the base the mode picks. The owner's (5, 0, 0) gives (5, 1,
    // 0), and the parent's (1, 1, 1) gives (1, 2, 1), with TargetPosition left out there. Script
    // takes the position handed to the play, so (7, 7, 9) becomes (7, 8, 9).
    const Case cases[] = {
        {PositionModes::FeedbackPosition, {5, 1, 0}}, {PositionModes::Transform, {0, 1, -4}},
        {PositionModes::WorldPosition, {2, 1, 3}},    {PositionModes::LocalPosition, {1, 2, 1}},
        {PositionModes::Script, {7, 8, 9}},
    };
    CorvaneFeedbackInstantiateObject& effect = MakeEffect();
    effect.TargetTransform = Ref<Transform>(target);
    effect.m_Parent = Ref<Transform>(parent);
    effect.TargetPosition = glm::vec3(2.0f, 0.0f, 3.0f);
    effect.VfxPositionOffset = glm::vec3(0.0f, 1.0f, 0.0f);
    player_->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        effect.PositionMode = c.mode;
        player_->PlayFeedbacks(glm::vec3(7.0f, 7.0f, 9.0f), 1.0f);
        ASSERT_NE(effect.LastSpawned(), nullptr);
        const glm::vec3 at = effect.LastSpawned()->GetTransform()->Position();
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-4f) << at.x << " " << at.y << " " << at.z;
    }
    // Fresh copies go under the parent and stay where they were put.
    EXPECT_EQ(effect.LastSpawned()->GetTransform()->Parent(), parent);
    EXPECT_EQ(spawned.size(), 5u);
}

TEST_F(InstantiateFeedback, APooledCopyTurnedThreeTimesHasTurnedTwoHundredSeventyDegrees) {
    CorvaneFeedbackInstantiateObject& effect = MakeEffect();
    effect.VfxCreateObjectPool = true;
    effect.VfxObjectPoolSize = 1;
    effect.m_RotationMode = RotationModes::WorldPosition;
    // The angle is added to the copy's present rotation at each play, and a pooled copy keeps its
    // rotation between uses: 3 x 90 gives 270.
    effect.m_TargetRotation = glm::vec3(0.0f, 90.0f, 0.0f);
    player_->Initialize();
    ASSERT_NE(effect.Pool(), nullptr);
    EXPECT_EQ(effect.Pool()->GetGameObject()->Name(), "FeedbackObjectPool");
    for (int i = 0; i < 3; ++i) {
        player_->PlayFeedbacks();
        ASSERT_NE(effect.LastSpawned(), nullptr);
        // A pooled copy is free again once inactive; left active, the pool of one would have
        // nothing to give the second play.
        effect.LastSpawned()->SetActive(false);  // the copy's own behaviour hands it back
    }
    EXPECT_EQ(spawned[0], spawned[2]) << "one copy, reused";
    EXPECT_NEAR(effect.LastSpawned()->GetTransform()->EulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(InstantiateFeedback, AnExhaustedPoolGivesNothingAndSaysSo) {
    CorvaneFeedbackInstantiateObject& effect = MakeEffect();
    effect.VfxCreateObjectPool = true;
    effect.VfxObjectPoolSize = 2;
    player_->Initialize();
    for (int i = 0; i < 3; ++i)
        player_->PlayFeedbacks();
    // The third play still raises OnSpawn, with null, so listeners have to cope with a missing
    // copy.
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_NE(spawned[1], nullptr);
    EXPECT_EQ(spawned[2], nullptr);
    ASSERT_NE(effect.Pool()->WaitingPool(), nullptr);
    EXPECT_EQ(effect.Pool()->WaitingPool()->PooledGameObjects.size(), 2u) << "no fresh copies";
}

TEST_F(InstantiateFeedback, ReinitialisingReplacesThePoolAndItsObjects) {
    CorvaneFeedbackInstantiateObject& effect = MakeEffect();
    effect.VfxCreateObjectPool = true;
    effect.VfxObjectPoolSize = 3;
    effect.m_PoolName = "Sparks";
    player_->Initialize();
    const Ref<SimpleObjectPooler> first(effect.Pool());
    // Taken by value, as the pool holding the original list is gone after the second Initialize. A
    // Ref gives null once its object is destroyed, where a raw pointer would dangle.
    const std::vector<Ref<GameObject>> firstCopies = effect.Pool()->WaitingPool()->PooledGameObjects;
    ASSERT_EQ(firstCopies.size(), 3u);
    player_->Initialize();
    EXPECT_EQ(first.Get(), nullptr);
    for (const auto& copy : firstCopies)
        EXPECT_EQ(copy.Get(), nullptr);
    ASSERT_NE(effect.Pool(), nullptr);
    EXPECT_EQ(effect.Pool()->GetGameObject()->Name(), "Sparks");
    EXPECT_EQ(effect.Pool()->WaitingPool()->PooledGameObjects.size(), 3u);
}

TEST_F(InstantiateFeedback, AnInactiveEffectOrAMissingTemplateSpawnsNothing) {
    CorvaneFeedbackInstantiateObject& effect = MakeEffect();
    player_->Initialize();
    effect.Active = false;
    player_->PlayFeedbacks();
    effect.Active = true;
    // With no template OnSpawn is not raised at all, unlike the exhausted pool, which raises it
    // with null.
    effect.ObjectToInstantiate = {};
    player_->PlayFeedbacks();
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(effect.LastSpawned(), nullptr);
}

}  // namespace
