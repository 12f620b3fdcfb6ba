// The gang's size: adding members, the removal gate under a burst of removals, the end of the level
// when the last member goes (fail, or complete and the platform below lights up), the destroy
// effect, and the camera's field-of-view pulls.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/FakeGroundController.h"
#include "gang/GangCoreWorld.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/physics/Colliders.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

// Stands in for an obstacle a member stays in: asks for one removal at every physics step and
// notes the step number of each member that went.
class RemovalPresser final : public Platform::ObjectBehaviour {
public:
    GangMemberController* controller = nullptr;
    GangSettings* gang = nullptr;
    std::vector<int64_t> removalSteps;
    std::vector<std::string> removedNames;

protected:
    void OnPhysicsStep() override {
        const size_t before = gang->Members.size();
        const std::string last = before ? gang->Members.back()->GetGameObject()->Name() : "";
        controller->RemoveMember(1);
        if (gang->Members.size() < before) {
            removalSteps.push_back(Platform::Time::PhysicsStepCount());
            removedNames.push_back(last);
        }
    }
};

class GangMemberControllerTest : public GangCoreWorld {
protected:
    GangMemberControllerTest() { RegisterMember({}); }

    // Names the members so the order of removal can be read.
    void NameMembers() {
        for (size_t i = 0; i < gang->Members.size(); ++i)
            gang->Members[i]->GetGameObject()->SetName("Member " + std::to_string(i));
    }
};

TEST_F(GangMemberControllerTest, EnablingStartsTheGangWithOneMemberUnderTheLayout) {
    MakeGang("TestMember");
    ASSERT_EQ(gang->Members.size(), 1u);
    EXPECT_EQ(Member(0)->GetTransform()->Parent(), layout);
    EXPECT_EQ(Member(0)->GangSettings(), gang);
    EXPECT_EQ(GangMemberController::Instance(), members);
}

TEST_F(GangMemberControllerTest, AddMemberCreatesAllAtOnceInOrder) {
    MakeGang("TestMember");
    members->AddMember(3);
    ASSERT_EQ(gang->Members.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Member(i)->GetTransform()->Parent(), layout);
    Run(2);
    EXPECT_EQ(layout->ChildCount(), 4u);
}

TEST_F(GangMemberControllerTest, MembersInAnObstacleGoOnePerGateTheNewestFirstAndTheLevelFails) {
    MakeGang("TestMember");
    members->AddMember(2);
    NameMembers();
    auto* presser = world->CreateObject("Obstacle")->AddComponent<RemovalPresser>();
    presser->controller = members;
    presser->gang = gang;

    ASSERT_TRUE(host->RunUntil([&] { return gang->Members.empty(); }, 100));
    Run(5);
    EXPECT_EQ(presser->removedNames, (std::vector<std::string>{"Member 2", "Member 1", "Member 0"}));
    ASSERT_EQ(presser->removalSteps.size(), 3u);
    // Every physics step asked, but the gate stays shut for a frame and a physics step after each
    // accepted removal (with one step per frame: the next two steps), and then opens again.
    for (size_t i = 1; i < presser->removalSteps.size(); ++i) {
        EXPECT_GE(presser->removalSteps[i] - presser->removalSteps[i - 1], 2) << i;
        EXPECT_LE(presser->removalSteps[i] - presser->removalSteps[i - 1], 3) << i;
    }
    EXPECT_EQ(game->m_State, GameState::Failed);
}

TEST_F(GangMemberControllerTest, ClosedGateDropsRequestsAndReopensAfterAFrameAndAStep) {
    MakeGang("TestMember");
    members->AddMember(2);
    members->RemoveMember(1);
    EXPECT_EQ(gang->Members.size(), 2u);
    EXPECT_FALSE(members->ShouldDestroy);
    members->RemoveMember(1);
    EXPECT_EQ(gang->Members.size(), 2u);
    host->RunUntil([&] { return members->ShouldDestroy; }, 10);
    ASSERT_TRUE(members->ShouldDestroy);
    members->RemoveMember(1);
    EXPECT_EQ(gang->Members.size(), 1u);
    EXPECT_EQ(game->m_State, GameState::Playing);
}

TEST_F(GangMemberControllerTest, RemovingTwoOfTwoRemovesBothAndEndsTheLevel) {
    MakeGang("TestMember");
    members->AddMember(1);
    members->RemoveMember(2);
    EXPECT_TRUE(gang->Members.empty());
    EXPECT_EQ(game->m_State, GameState::Failed);
    Run(1);
    EXPECT_EQ(CountObjects("TestMember"), 0u);

    // An empty gang ends nothing more, but still closes the gate.
    game->m_State = GameState::Playing;
    host->RunUntil([&] { return members->ShouldDestroy; }, 10);
    members->RemoveMember(1);
    EXPECT_EQ(game->m_State, GameState::Playing);
    EXPECT_FALSE(members->ShouldDestroy);
}

TEST_F(GangMemberControllerTest, LosingTheLastMemberInTheEndGameCompletesAndSelectsThePlatformBelow) {
    MakeGang("TestMember");
    gang->GetTransform()->SetPosition({0.0f, 0.5f, -20.0f});
    // A platform whose collider sits on a child of its object, below the gang.
    Platform::GameObject* platform = world->CreateObject("X3");
    platform->GetTransform()->SetPosition({0.0f, 0.0f, -20.0f});
    auto* surface = world->CreateObject("Surface", platform->GetTransform());
    auto* renderer = surface->AddComponent<Platform::Renderer>();
    auto* box = surface->AddComponent<Platform::BoxCollider>();
    box->size = {4.0f, 0.2f, 4.0f};
    auto* ground = platform->AddComponent<FakeGroundController>();
    ground->GraphicsRenderer = renderer;
    const Platform::Color end{0.0f, 1.0f, 0.0f, 1.0f};
    ground->SelectionColorGradient.colorKeys = {{Platform::Color{1, 0, 0, 1}, 0.0f}, {end, 1.0f}};
    // Another platform elsewhere stays as it is.
    Platform::GameObject* other = world->CreateObject("X4");
    other->GetTransform()->SetPosition({0.0f, 0.0f, -30.0f});
    other->AddComponent<Platform::BoxCollider>()->size = {4.0f, 0.2f, 4.0f};
    auto* otherGround = other->AddComponent<FakeGroundController>();
    auto* otherRenderer = other->AddComponent<Platform::Renderer>();
    otherGround->GraphicsRenderer = otherRenderer;
    otherGround->RuntimeColor = {0.5f, 0.5f, 0.5f, 1.0f};
    otherGround->SetColor();
    Run(1);

    gang->IsEndGame = true;
    members->RemoveMember(1);
    EXPECT_EQ(game->m_State, GameState::Completed);
    RunSeconds(1.2f);
    EXPECT_EQ(renderer->PropertyBlock().GetColor(FakeGroundController::kColorProperty), end);
    EXPECT_EQ(otherRenderer->PropertyBlock().GetColor(FakeGroundController::kColorProperty),
              (Platform::Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(GangMemberControllerTest, CastRaycastWithoutAPlatformBelowDoesNothing) {
    MakeGang("TestMember");
    world->CreateObject("Floor")->AddComponent<Platform::BoxCollider>()->size = {10.0f, 0.1f, 10.0f};
    // A platform away from the gang must not be selected by a cast that misses it.
    Platform::GameObject* aside = world->CreateObject("X2");
    aside->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
    aside->AddComponent<Platform::BoxCollider>()->size = {4.0f, 0.2f, 4.0f};
    auto* asideGround = aside->AddComponent<FakeGroundController>();
    auto* asideRenderer = aside->AddComponent<Platform::Renderer>();
    asideGround->GraphicsRenderer = asideRenderer;
    asideGround->SelectionColorGradient.colorKeys = {{Platform::Color{1, 0, 0, 1}, 0.0f},
                                                     {Platform::Color{0, 1, 0, 1}, 1.0f}};
    asideGround->RuntimeColor = {0.5f, 0.5f, 0.5f, 1.0f};
    asideGround->SetColor();
    Run(1);
    const GameState before = game->m_State;

    TestSupport::LogCapture log;
    gang->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    members->CastRaycast();  // hits a collider without a platform
    gang->GetTransform()->SetPosition({50.0f, 1.0f, 0.0f});
    members->CastRaycast();  // hits nothing
    RunSeconds(1.2f);
    EXPECT_EQ(asideRenderer->PropertyBlock().GetColor(FakeGroundController::kColorProperty),
              (Platform::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(game->m_State, before);
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
}

TEST_F(GangMemberControllerTest, TheDestroyEffectAppearsWorldAlignedAtTheRemovedMember) {
    RegisterBullet("Poof");
    MakeGang("TestMember");
    gang->DestroyParticle.name = "Poof";
    gang->DestroyParticle.root = world->Templates().Get("Poof");
    gang->DestroyOffset = {0.0f, 1.0f, 0.5f};
    gang->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 where = Member(0)->GetTransform()->Position();
    members->RemoveMember(1);

    Platform::GameObject* effect = world->FindObjectByName("Poof");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform()->Parent(), nullptr);
    const glm::vec3 at = effect->GetTransform()->Position();
    EXPECT_NEAR(glm::distance(at, where + glm::vec3(0.0f, 1.0f, 0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(effect->GetTransform()->Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

class FovPullTest : public GangMemberControllerTest {};

TEST_F(FovPullTest, NoLiveVirtualCameraNoPull) {
    MakeGang("TestMember");
    members->AddMember(1);  // no brain yet: nothing to pull, nothing fails
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    Run(100);
    EXPECT_FLOAT_EQ(camera->Lens.FieldOfView, 60.0f);
}

TEST_F(FovPullTest, OneAddPullsFivePointsWiderAndStays) {
    MakeGang("TestMember");
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    members->AddMember(3);
    Run(1);
    EXPECT_GT(camera->Lens.FieldOfView, 60.0f);
    EXPECT_LT(camera->Lens.FieldOfView, 65.0f);
    Run(400);
    EXPECT_NEAR(camera->Lens.FieldOfView, 65.0f, 1e-3f);
}

TEST_F(FovPullTest, AStepMovesThreeTimesTheTimeStepOfTheWay) {
    MakeGang("TestMember");
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    members->AddMember(1);
    // The first step ran at once, with this frame's time step (none has run yet: 0).
    const float first = camera->Lens.FieldOfView;
    Run(1);
    const float expected = first + (65.0f - first) * 3.0f * kStep;
    EXPECT_NEAR(camera->Lens.FieldOfView, expected, 1e-4f);
}

TEST_F(FovPullTest, PullsRunSideBySideAndTheViewSettlesBetweenTheirTargets) {
    MakeGang("TestMember");
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    members->AddMember(1);  // towards 65
    Run(400);
    members->RemoveMember(1);  // towards 60, while the first still pulls towards 65
    Run(400);
    EXPECT_GT(camera->Lens.FieldOfView, 60.1f);
    EXPECT_LT(camera->Lens.FieldOfView, 64.9f);
    const float settled = camera->Lens.FieldOfView;
    Run(200);
    EXPECT_NEAR(camera->Lens.FieldOfView, settled, 1e-3f);
}

TEST_F(FovPullTest, RemovingFromAnEmptyGangStillPullsNarrower) {
    MakeGang();  // no member template: an empty gang
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    members->RemoveMember(1);
    Run(400);
    EXPECT_NEAR(camera->Lens.FieldOfView, 55.0f, 1e-3f);
    EXPECT_EQ(game->m_State, GameState::Playing);
}

TEST_F(FovPullTest, PullsStopWhenTheControllerIsDisabled) {
    MakeGang("TestMember");
    Platform::VirtualCamera* camera = MakeCameras(60.0f);
    members->AddMember(1);
    Run(2);
    members->SetEnabled(false);
    const float frozen = camera->Lens.FieldOfView;
    Run(50);
    EXPECT_FLOAT_EQ(camera->Lens.FieldOfView, frozen);
}

}  // namespace
}  // namespace GangCoreTest
