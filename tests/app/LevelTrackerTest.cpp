// The level tracker on a bare bus and gang: what it reports of a level follows the level-loop events
// and the gang it looks at during play.

#include <gtest/gtest.h>

#include <cmath>
#include "LevelTracker.h"
#include "flow/EventManager.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "track/EndgameObstacleGenerator.h"
#include "track/Gate.h"

namespace {

using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

class LevelTrackerTest : public testing::Test {
protected:
    LevelTrackerTest() {
        world.Scenes().CreateScene("Main");
        world.CreateObject("Bus")->AddComponent<EventManager>();
        gang = world.CreateObject("Gang")->AddComponent<GangSettings>();
    }

    // A member the gang lists (kept inactive: only the list matters here).
    void AddMember() {
        Platform::GameObject* object = world.CreateObject("Member");
        object->SetActive(false);
        gang->Members.push_back(Platform::Ref<MemberSettings>(object->AddComponent<MemberSettings>()));
    }
    void RemoveMember() {
        Platform::GameObject* object = gang->Members.back()->GetGameObject();
        gang->Members.pop_back();
        world.Destroy(object);
    }
    static void Raise(const char* event, int32_t level = 0) {
        EventManager::TriggerEvent(event, EventParams{{EventParams::kLevelIndex, level}});
    }

    Platform::World world;
    Platform::HeadlessHost host{world};
    GangSettings* gang = nullptr;
};

TEST_F(LevelTrackerTest, FollowsTheGangsSizeThroughPlayAndReportsItWhenTheLevelEnds) {
    Gangrun::LevelTracker tracker;
    ASSERT_TRUE(tracker.Attach(world));
    AddMember();
    Raise("PlayStart", 4);
    for (int i = 0; i < 4; ++i)
        AddMember();
    host.RunFrames(1);  // five members seen at the end of a frame
    RemoveMember();
    RemoveMember();
    AddMember();
    host.RunFrames(1);
    Raise("PlayEnd", 4);
    RemoveMember();  // after play: not counted
    Raise("LevelFailStart", 4);
    EXPECT_EQ(tracker.EndedCount(), 0);  // the fail screen is still up
    Raise("LevelFailEnd", 4);

    ASSERT_EQ(tracker.EndedCount(), 1);
    const Gangrun::PlayedLevel& level = tracker.Levels()[0];
    EXPECT_EQ(level.index, 4);
    EXPECT_EQ(level.result, "failed");
    EXPECT_EQ(level.membersMax, 5);
    EXPECT_EQ(level.membersEnd, 4);
    EXPECT_EQ(level.gates, 0);
    EXPECT_EQ(level.obstaclesBroken, 0);
    EXPECT_EQ(level.distance, 0.0f);
}

TEST_F(LevelTrackerTest, EachAttemptStartsAfreshAndAResultWithoutPlayReportsZeros) {
    Gangrun::LevelTracker tracker;
    ASSERT_TRUE(tracker.Attach(world));
    for (int i = 0; i < 3; ++i)
        AddMember();
    Raise("PlayStart");
    host.RunFrames(1);
    // The result comes before "PlayEnd": play ends there.
    Raise("LevelCompleteStart");
    Raise("PlayEnd");
    Raise("NextLevelEnd");
    RemoveMember();
    RemoveMember();
    Raise("LevelFailStart", 1);
    Raise("LevelFailEnd", 1);
    Raise("PlayStart", 1);
    host.RunFrames(1);
    Raise("PlayEnd", 1);
    Raise("LevelFailStart", 1);
    Raise("LevelFailEnd", 1);

    ASSERT_EQ(tracker.EndedCount(), 3);
    EXPECT_EQ(tracker.Levels()[0].result, "completed");
    EXPECT_EQ(tracker.Levels()[0].membersMax, 3);
    EXPECT_EQ(tracker.Levels()[0].membersEnd, 3);
    EXPECT_EQ(tracker.Levels()[1].membersMax, 0);
    EXPECT_EQ(tracker.Levels()[1].membersEnd, 0);
    EXPECT_EQ(tracker.Levels()[2].membersMax, 1);
    EXPECT_EQ(tracker.Levels()[2].membersEnd, 1);
}

TEST_F(LevelTrackerTest, ALevelWithoutAGangReadsZeroAndADetachedTrackerHearsNothing) {
    world.Destroy(gang->GetGameObject());
    Gangrun::LevelTracker tracker;
    ASSERT_TRUE(tracker.Attach(world));
    Raise("PlayStart");
    host.RunFrames(2);
    Raise("LevelCompleteStart");
    Raise("NextLevelEnd");
    ASSERT_EQ(tracker.EndedCount(), 1);
    EXPECT_EQ(tracker.Levels()[0].membersMax, 0);

    tracker.Detach();
    Raise("PlayStart");
    host.RunFrames(1);  // the world's sampler outlives the attachment and must do nothing
    Raise("LevelCompleteStart");
    Raise("NextLevelEnd");
    EXPECT_EQ(tracker.EndedCount(), 1);
}

TEST_F(LevelTrackerTest, CountsTheGateGroupsPassedTheObstaclesBrokenAndTheEndgameDistance) {
    using Corvane::RunnerGenerator::Gate;
    auto gate = [&](const char* name) { return world.CreateObject(name)->AddComponent<Gate>(); };
    Gate* left = gate("Left");
    Gate* right = gate("Right");
    left->m_RelatedGates = {Platform::Ref<Gate>(right)};
    right->m_RelatedGates = {Platform::Ref<Gate>(left)};
    Gate* single = gate("Single");
    gate("Missed");
    auto obstacle = [&](int32_t health) {
        auto* settings = world.CreateObject("Obstacle")->AddComponent<ObstacleSettings>();
        settings->m_ObstacleHealth = health;
        return settings;
    };
    ObstacleSettings* broken = obstacle(100);
    ObstacleSettings* dented = obstacle(50);
    ObstacleSettings* empty = obstacle(0);  // never stood: not counted when it reads 0 at the end
    Platform::GameObject* runOut = world.CreateObject("RunOut");
    runOut->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    runOut->AddComponent<EndgameObstacleGenerator>();
    host.RunFrames(1);  // the run-out takes its origin when it starts

    Gangrun::LevelTracker tracker;
    ASSERT_TRUE(tracker.Attach(world));
    AddMember();
    Raise("PlayStart");
    // A member goes through the left gate of the pair (which hands it to the right one too) and
    // through the single gate.
    const Platform::Ref<Platform::GameObject> member(gang->Members.back()->GetGameObject());
    left->m_InteractedObjects.push_back(member);
    right->m_InteractedObjects.push_back(member);
    single->m_InteractedObjects.push_back(member);
    broken->m_ObstacleHealth = 0;
    dented->m_ObstacleHealth = 10;
    empty->m_ObstacleHealth = -5;
    gang->GetTransform()->SetPosition({1.0f, 0.0f, -20.0f});  // ten units into the run-out, one aside
    host.RunFrames(1);
    Raise("PlayEnd");
    Raise("LevelCompleteStart");
    Raise("NextLevelEnd");

    ASSERT_EQ(tracker.EndedCount(), 1);
    const Gangrun::PlayedLevel& level = tracker.Levels()[0];
    EXPECT_EQ(level.gates, 2);
    EXPECT_EQ(level.obstaclesBroken, 1);
    EXPECT_FLOAT_EQ(level.distance, std::sqrt(101.0f));

    // The next attempt starts from nothing, and a gang short of the run-out has no distance.
    Raise("PlayStart");
    gang->GetTransform()->SetPosition({0.0f, 0.0f, -9.0f});
    Raise("PlayEnd");
    Raise("LevelFailStart");
    Raise("LevelFailEnd");
    ASSERT_EQ(tracker.EndedCount(), 2);
    EXPECT_EQ(tracker.Levels()[1].obstaclesBroken, 0);
    EXPECT_EQ(tracker.Levels()[1].distance, 0.0f);
}

}  // namespace
