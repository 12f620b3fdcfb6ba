// The run-out ends by itself once nothing more can happen in it: the completed screen follows about a
// second after the gang has passed or broken the last obstacle, or after it has stood stuck while it
// should advance; never while an obstacle still stands ahead and the gang moves on.

#include <gtest/gtest.h>

#include "gang/GangCoreWorld.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "platform/physics/Colliders.h"
#include "track/ObstacleController.h"
#include "track/RunOutEnd.h"

namespace {

using GangCoreTest::GameState;
using GangCoreTest::GangCoreWorld;
using GangCoreTest::MemberSpec;

class RunOutEndTest : public GangCoreWorld {
protected:
    RunOutEndTest() {
        MakeGang(RegisterMember(MemberSpec{}));
        end = gang->GetGameObject()->AddComponent<RunOutEnd>();
        Raise("PlayStart");
        gang->IsEndGame = true;
    }

    // An endgame obstacle standing `ahead` world units further along the track than the gang.
    Platform::Collider* ObstacleAhead(float ahead) {
        Platform::GameObject* object = world->CreateObject("Obstacle");
        object->GetTransform()->SetPosition(gang->GetTransform()->Position() - glm::vec3(0.0f, 0.0f, ahead));
        auto* trigger = object->AddComponent<Platform::BoxCollider>();
        trigger->isTrigger = true;
        auto* obstacle = object->AddComponent<ObstacleController>();
        obstacle->ColliderTrigger = Platform::Ref<Platform::Collider>(trigger);
        return trigger;
    }

    // Frames until the level is completed, at most `limit`.
    int FramesToCompletion(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            host->RunFrames(1);
            if (game->m_State == GameState::Completed) return frame;
        }
        return -1;
    }

    RunOutEnd* end = nullptr;
};

TEST_F(RunOutEndTest, PassingTheLastObstacleCompletesTheLevelWithinASecond) {
    Platform::Collider* last = ObstacleAhead(5.0f);
    host->RunFrames(150);  // three seconds before it, finger up in the hold mode
    EXPECT_EQ(game->m_State, GameState::Playing) << "an obstacle still stands ahead";
    last->enabled = false;  // broken
    const int frames = FramesToCompletion(100);
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames * kStep, end->ClearSeconds - kStep);
    EXPECT_LE(frames * kStep, 1.0f) << "the completed state follows within a second";
    EXPECT_TRUE(end->Ended());
    EXPECT_FALSE(gang->Members.empty()) << "the members that made it stay";
}

TEST_F(RunOutEndTest, AnObstacleBehindTheGangDoesNotHoldTheRunOut) {
    ObstacleAhead(-3.0f);
    const int frames = FramesToCompletion(100);
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames * kStep, 1.0f);
}

TEST_F(RunOutEndTest, AGangThatShouldAdvanceButStandsStillEndsTheRunOut) {
    Parameters().m_CharacterStopAction = false;  // the gang should move on by itself
    ObstacleAhead(5.0f);
    // This gang has no movement controller: it stands, as one pushed against what it cannot break.
    const int frames = FramesToCompletion(100);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames * kStep, end->StallSeconds, 2 * kStep);
}

TEST_F(RunOutEndTest, NothingEndsBeforeTheFinishLineOrOutsidePlay) {
    gang->IsEndGame = false;
    host->RunFrames(100);
    EXPECT_EQ(game->m_State, GameState::Playing);
    gang->IsEndGame = true;
    game->m_State = GameState::Failed;
    host->RunFrames(100);
    EXPECT_EQ(game->m_State, GameState::Failed);
    EXPECT_FALSE(end->Ended());
}

}  // namespace
