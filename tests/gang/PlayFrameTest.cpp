// A level in play as the player sees it: the track stays in view under the gang (rendered offscreen,
// skipped without an EGL device), and the power label keeps with the gang, behind its last row, on the
// road at the track's edge, and leaves with the failed screen.

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "flow/GameFlowFixture.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/RenderTestScene.h"

namespace {

using FlowTest::GameFlow;
using FlowTest::GameState;

class PlayFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(flow.RunUntilState(GameState::WaitingTapToPlay));
        flow.Remote().m_Parameters.m_CharacterStopAction = false;  // the gang runs without a finger held
        flow.Tap();
        flow.Game().m_IsPlayerAct = true;
        ASSERT_TRUE(flow.RunUntilState(GameState::Playing));
        // Well into the level: the play camera has taken over and the track's start is far behind.
        flow.host->RunFrames(90);
        gang = GangSettings::FindActive();
        ASSERT_NE(gang, nullptr);
        ASSERT_LT(gang->GetTransform()->Position().z, -8.0f) << "the gang has not run";
    }
    std::vector<glm::vec3> MemberPositions() const {
        std::vector<glm::vec3> positions;
        for (const auto& member : gang->Members)
            if (member.Get() && member->GetGameObject()->ActiveInHierarchy())
                positions.push_back(member->GetTransform()->Position());
        return positions;
    }

    GameFlow flow;
    GangSettings* gang = nullptr;
};

TEST_F(PlayFrame, TheTrackBesideTheGangHasTheTracksColourNotTheSkys) {
    GR_REQUIRE_OFFSCREEN_GL();
    constexpr int32_t kW = 180, kH = 320;
    const RenderTest::PixelImage image = RenderTest::RenderOffscreen(*flow.world, kW, kH);
    Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Platform::DrawList view;
    Platform::DrawListBuilder::SetUpCamera(*camera, kW, kH, view);
    const std::vector<glm::vec3> members = MemberPositions();
    ASSERT_FALSE(members.empty());
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : members)
        centre += p / static_cast<float>(members.size());
    const glm::vec3 sky{camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b};
    // The track surface at the gang's own distance, a little to either side of it.
    for (float side : {-1.5f, 1.5f}) {
        const glm::vec4 clip = view.projection * view.view * glm::vec4(centre.x + side, 0.0f, centre.z, 1.0f);
        const auto x = static_cast<int32_t>((clip.x / clip.w * 0.5f + 0.5f) * kW);
        const auto y = static_cast<int32_t>((0.5f - clip.y / clip.w * 0.5f) * kH);
        ASSERT_TRUE(x > 4 && x < kW - 4 && y > 4 && y < kH - 4) << "the gang is off screen";
        EXPECT_LT(RenderTest::FractionNear(image, x - 3, y - 3, x + 3, y + 3, sky, 0.06f), 0.1f)
            << "the sky's colour under the gang at side " << side;
        const glm::vec4 mean = RenderTest::RegionMean(image, x - 3, y - 3, x + 3, y + 3);
        EXPECT_LT(std::abs(mean.r - mean.b), 0.1f) << "the grey track, not the blue sky";
    }
}

TEST_F(PlayFrame, ThePowerLabelKeepsBehindTheGangsLastRowAndLeavesWithTheFailedScreen) {
    PowerIndicatorManager* indicator = PowerIndicatorManager::Instance();
    ASSERT_NE(indicator, nullptr);
    // Steered off to one side: the label goes with the members.
    auto* input = flow.world->GetSystem<Platform::InputSystem>();
    auto& script =
        static_cast<Platform::ScriptedInput&>(input->AddSource(std::make_unique<Platform::ScriptedInput>()));
    const int64_t now = flow.world->FrameNumber();
    script.Drag(0, now + 1, 10, {200, 600}, {400, 600});
    flow.host->RunFrames(40);
    ASSERT_GT(gang->FlexibleLayout->GetTransform()->LocalPosition().x, 0.5f) << "the drag did not steer";
    const std::vector<glm::vec3> members = MemberPositions();
    ASSERT_FALSE(members.empty());
    float meanX = 0.0f, rearZ = members.front().z;
    for (const glm::vec3& p : members) {
        meanX += p.x / static_cast<float>(members.size());
        rearZ = std::max(rearZ, p.z);
    }
    const glm::vec3 label = indicator->GetTransform()->Position();
    EXPECT_NEAR(label.x, meanX, 0.05f);
    EXPECT_GT(label.z, rearZ) << "the label must sit on the camera's side of every member";
    EXPECT_TRUE(indicator->Graphics->GetGameObject()->ActiveInHierarchy());

    flow.Game().FailLevel();
    flow.host->RunFrames(1);
    EXPECT_FALSE(indicator->Graphics->GetGameObject()->ActiveInHierarchy());
}

TEST_F(PlayFrame, AtTheTracksEdgeThePowerLabelsPlateStaysOnTheRoad) {
    PowerIndicatorManager* indicator = PowerIndicatorManager::Instance();
    ASSERT_NE(indicator, nullptr);
    const Platform::Transform* plate = indicator->Graphics->Find("Back");
    ASSERT_NE(plate, nullptr);
    auto* input = flow.world->GetSystem<Platform::InputSystem>();
    auto& script =
        static_cast<Platform::ScriptedInput&>(input->AddSource(std::make_unique<Platform::ScriptedInput>()));
    // Far past the right edge: the formation stops at its limit, the plate must not hang over it.
    const int64_t now = flow.world->FrameNumber();
    script.Drag(0, now + 1, 10, {100, 600}, {1000, 600});
    script.Drag(0, now + 20, 10, {100, 600}, {1000, 600});
    flow.host->RunFrames(60);
    const float halfPlate = 0.5f * plate->LossyScale().x / gang->GetTransform()->LossyScale().x;
    const float labelX = indicator->GetTransform()->LocalPosition().x;
    EXPECT_LE(labelX + halfPlate, gang->m_HorizontalLimits.y + 1e-3f);
    float meanX = 0.0f;
    const std::vector<glm::vec3> members = MemberPositions();
    ASSERT_FALSE(members.empty());
    for (const glm::vec3& p : members)
        meanX += gang->GetTransform()->InverseTransformPoint(p).x / static_cast<float>(members.size());
    EXPECT_GT(meanX, gang->m_HorizontalLimits.y - 1.5f) << "the drag did not reach the edge";
}

}  // namespace
