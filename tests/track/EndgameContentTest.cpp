// The obstacle and endgame templates as content builds them: every reference resolves, and the
// objects behave as the game needs them to when placed in a level.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrettyValue.h"
#include "gang/CombatTestWorld.h"
#include "gang/FakeGroundController.h"
#include "gang/MemberController.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/physics/Physics.h"
#include "support/LogCapture.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"
#include "track/EndgameController.h"
#include "track/EndgameObstacleGenerator.h"
#include "track/HighScoreController.h"

namespace {

using CombatTest::CombatWorld;
using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Collectible_Hat;

// Fixture for the templates in the game's content directory. Place makes the objects, and
// ExpectComplete checks the references an obstacle needs, wherever it was placed from.
class EndgameContent : public CombatWorld {
protected:
    // The content root is set in the constructor, before a test body can ask for a template by
    // name.
    EndgameContent() { world->SetContentRoot(GR_CONTENT_DIR); }

    // An unknown name is recorded as a non-fatal failure and gives null, so the missing source is
    // not dereferenced. The quaternion (1, 0, 0, 0) has its w first and means no rotation.
    Platform::GameObject* Place(const std::string& name, const glm::vec3& position = {0, 0, 0}) {
        Platform::GameObject* source = world->Templates().Get(name);
        EXPECT_NE(source, nullptr) << name;
        if (!source) return nullptr;
        return world->Instantiate(*source, position, glm::quat(1, 0, 0, 0));
    }

    // An ASSERT in this helper leaves only the helper; the calling test runs on. The scoped trace
    // adds the template's name to each failure reported from here, since the same lines run for
    // many obstacles.
    static void ExpectComplete(ObstacleController& obstacle, const std::string& name) {
        SCOPED_TRACE(name);
        // Fatal because the next line reads through the pointer; the plain references after it can
        // fail one by one without hiding each other.
        ASSERT_NE(obstacle.ObstacleSettings(), nullptr);
        EXPECT_NE(obstacle.ObstacleSettings()->HealthText.Get(), nullptr);
        EXPECT_NE(obstacle.DestroyFeedbacks.Get(), nullptr);
        EXPECT_NE(obstacle.HitFeedbacks.Get(), nullptr);
        EXPECT_NE(obstacle.ObstacleGraphics.Get(), nullptr);
        // Fatal for the same reason: the trigger flag is read through this collider. The obstacle
        // needs two colliders, this solid one and a separate trigger.
        ASSERT_NE(obstacle.Collider.Get(), nullptr);
        EXPECT_FALSE(obstacle.Collider->isTrigger);  // bullets hit only solid colliders
        EXPECT_NE(obstacle.ColliderTrigger.Get(), nullptr);
        EXPECT_NE(obstacle.GetComponent<BulletCollisionController>(), nullptr);
        // The money template is required just of obstacles flagged as end money, as the holder
        // below is of lockers; an obstacle without the flag may leave it empty.
        if (obstacle.IsEndMoney) {
            EXPECT_TRUE(static_cast<bool>(obstacle.Money)) << "money template";
        }
        if (obstacle.IsLocker) {
            EXPECT_NE(obstacle.LockerHolder.Get(), nullptr);
        }
    }
};

TEST_F(EndgameContent, ObstacleTemplatesAreComplete) {
    // The capture starts before the first Place, so a warning logged while a template is being
    // instantiated counts as well as one from the frames below.
    TestSupport::LogCapture log;
    for (const char* name : {"Obstacle", "MoneyObstacle", "Locker", "HatObstacle"}) {
        Platform::GameObject* object = Place(name);
        ASSERT_NE(object, nullptr);
        auto* obstacle = object->GetComponent<ObstacleController>();
        ASSERT_NE(obstacle, nullptr) << name;
        ExpectComplete(*obstacle, name);
        // The label is compared with the formatter's output for the health the obstacle holds, not
        // with a fixed string, so the health in the template can be retuned without touching this
        // test.
        EXPECT_EQ(
            obstacle->ObstacleSettings()->HealthText->text,
            Corvane::Core::Data::PrettyValue::ShortText(obstacle->ObstacleSettings()->m_ObstacleHealth));
    }
    // Two frames give the placed objects' start and update code a chance to log before the counts
    // are read.
    Frames(2);
    EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0u);
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
}

TEST_F(EndgameContent, TheTrackObstacleReleasesTheMoneyItHolds) {
    auto* obstacle = Place("Obstacle", {0, 0, -20})->GetComponent<ObstacleController>();
    Frames(1);
    auto* money = obstacle->GetComponentInChildren<Collectible>();
    ASSERT_NE(money, nullptr);
    EXPECT_FALSE(money->CanCollect);
    // Dealing exactly the starting health must be enough to destroy the obstacle. The money is
    // checked before another frame runs, so the release has to happen inside the DealDamage call.
    obstacle->DealDamage(obstacle->ObstacleSettings()->m_ObstacleHealth);
    EXPECT_TRUE(money->CanCollect);
    // At 0.02 s a frame this is 0.6 s, time for the graphics to be switched off. The money has to
    // survive that, so it must not hang below the graphics object.
    Frames(30);
    EXPECT_FALSE(obstacle->ObstacleGraphics->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(money->GetGameObject()->ActiveInHierarchy());  // the money stays to be picked up
}

TEST_F(EndgameContent, MoneyObstacleAndLockerMakeAndReleaseTheirBills) {
    auto* column = Place("MoneyObstacle", {0, 0, -20})->GetComponent<ObstacleController>();
    auto* locker = Place("Locker", {3, 0, -20})->GetComponent<ObstacleController>();
    // The bills are expected after one frame, and their number is taken from each template's own
    // MoneyCount instead of being written here.
    Frames(1);
    ASSERT_EQ(column->CreatedMoney().size(), static_cast<size_t>(column->MoneyCount));
    ASSERT_EQ(locker->CreatedMoney().size(), static_cast<size_t>(locker->MoneyCount));
    for (size_t i = 0; i < locker->CreatedMoney().size(); ++i) {
        const Collectible* bill = locker->CreatedMoney()[i].Get();
        EXPECT_EQ(bill->GetTransform()->Parent(), locker->LockerHolder.Get());
        // The first effect of the fall feedback has to be a position effect; the cast gives null
        // for another kind, and the fatal check stops the test before the destination is read.
        auto* fall = dynamic_cast<Platform::PositionEffect*>(bill->EndGameFallFeedbacks->GetEffect(0));
        ASSERT_NE(fall, nullptr);
        // Destinations rise by 0.2 a bill, which makes the stack: bill 0 goes to -1.5, bill 1 to
        // -1.3, bill 5 to -0.5. They are not world heights, since the resting bills are found
        // above 0 further down.
        EXPECT_NEAR(fall->DestinationPosition.y, 0.2f * static_cast<float>(i) - 1.5f, 1e-5f);
    }
    // 1 << 30 is 1073741824, which still fits a signed 32-bit integer. It destroys the obstacle in
    // one call without the test reading its health, and damage far beyond the health left must be
    // accepted.
    column->DealDamage(1 << 30);
    locker->DealDamage(1 << 30);
    for (const auto* obstacle : {column, locker})
        for (const auto& bill : obstacle->CreatedMoney())
            EXPECT_TRUE(bill->CanCollect);
    // 20 frames are 0.4 s, by which time the fall has to be over.
    Frames(20);
    // The locker's bills come to rest stacked inside it, above the ground.
    for (const auto& bill : locker->CreatedMoney()) {
        EXPECT_GT(bill->GetTransform()->Position().y, 0.0f);
        EXPECT_LT(bill->GetTransform()->Position().y, 2.0f);
    }
}

TEST_F(EndgameContent, TheHatObstaclesHatComesDownWithinReach) {
    auto* obstacle = Place("HatObstacle", {0, 0, -20})->GetComponent<ObstacleController>();
    // The hat is made by the obstacle itself, not placed by the test, so it is asked for only
    // after the obstacle has run.
    Frames(2);
    Collectible_Hat* hat = obstacle->CreatedHat();
    ASSERT_NE(hat, nullptr);
    obstacle->DealDamage(1 << 30);
    EXPECT_TRUE(hat->CanCollect);
    // Collectable at once, the hat still needs time to come down: 60 frames are 1.2 s, after which
    // it must be below half a unit.
    Frames(60);
    EXPECT_LT(hat->GetTransform()->Position().y, 0.5f);
}

TEST_F(EndgameContent, TheRunoutHoldsItsRowsPlatformsFinishLineAndMarker) {
    TestSupport::LogCapture log;
    // The run-out is placed far down the track at z -200; its rows, platforms and finish line are
    // children and come with the one Instantiate call.
    Platform::GameObject* runout = Place("EndgameRunout", {0, 0.1f, -200});
    ASSERT_NE(runout, nullptr);
    auto* generator = runout->GetComponent<EndgameObstacleGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(static_cast<bool>(generator->HighScoreObject));
    auto* finish = runout->GetComponentInChildren<EndgameController>();
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(finish->FinishLineFeedbacks.Get(), nullptr);

    // The search covers the whole hierarchy, so the count of 25 includes the lockers and the hat
    // obstacle, which are told apart by their flags below.
    std::vector<ObstacleController*> obstacles = runout->GetComponentsInChildren<ObstacleController>();
    EXPECT_EQ(obstacles.size(), 25u);
    int lockers = 0, hats = 0;
    for (ObstacleController* obstacle : obstacles) {
        ExpectComplete(*obstacle, obstacle->GetGameObject()->Name());
        EXPECT_TRUE(obstacle->IsEndMoney);
        // A bool adds as 0 or 1, so these sums count the flagged obstacles.
        lockers += obstacle->IsLocker;
        hats += obstacle->IsHatObstacle;
        // Every obstacle stands on a multiplier platform, so the last member lost there lights one.
        Platform::RaycastHit hit;
        // The ray starts 5 units above the obstacle and 1.2 to its side, then goes straight down.
        // Down the middle it could meet the obstacle's own solid collider before the platform.
        const glm::vec3 above = obstacle->GetTransform()->Position() + glm::vec3(0, 5, 0);
        ASSERT_TRUE(Platform::Physics::Raycast(above + glm::vec3(1.2f, 0, 0), {0, -1, 0}, hit))
            << obstacle->GetGameObject()->Name();
        // The search goes upwards from the collider that was hit, so the ground controller may sit
        // on a parent of the platform's collider.
        EXPECT_NE(hit.transform->GetGameObject()->GetComponentInParent<FakeGroundController>(), nullptr)
            << obstacle->GetGameObject()->Name();
    }
    EXPECT_EQ(lockers, 6);
    EXPECT_EQ(hats, 1);
    // The previous best is marked beside the track when the run-out is enabled.
    auto* caption = runout->GetComponentInChildren<HighScoreController>();
    ASSERT_NE(caption, nullptr);
    // The saved best is 0 in a new world, hence 0.0ft. This is read before a frame has run, so the
    // marker has to be made and captioned while the run-out is being placed.
    EXPECT_EQ(caption->HighScoreText->text, "0.0ft");
    Frames(2);
    EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0u);
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
}

}  // namespace

namespace {

using CombatTest::CombatWorld;

// The gang and its members from the game's templates against the obstacle template.
class ObstacleInPlay : public CombatWorld {
protected:
    ObstacleInPlay() { world->SetContentRoot(GR_CONTENT_DIR); }

    // The name must belong to an existing template, because the result of the lookup is
    // dereferenced directly.
    Platform::GameObject* Place(const std::string& name, const glm::vec3& position) {
        return world->Instantiate(*world->Templates().Get(name), position, glm::quat(1, 0, 0, 0));
    }
};

TEST_F(ObstacleInPlay, TheMembersBulletsWearTheObstacleDown) {
    // The obstacle stands 10 units down -z from the gang, the direction in which the members shoot
    // and the gang runs.
    auto* gang = Place("Gang", {0, 0.1f, 0})->GetComponent<GangSettings>();
    auto* obstacle = Place("Obstacle", {0, 0.1f, -10})->GetComponent<ObstacleController>();
    ASSERT_EQ(gang->Members.size(), 1u);
    // Health is read before firing starts, so the loss can be worked out without knowing the
    // template's value.
    const int32_t start = obstacle->ObstacleSettings()->m_ObstacleHealth;
    gang->Members[0]->MemberController()->StartFeedbacks();
    Frames(150);  // three seconds of fire at one shot a second
    const int32_t lost = start - obstacle->ObstacleSettings()->m_ObstacleHealth;
    // Three seconds allow about three shots, but the last may still be in flight, so two hits are
    // enough to pass.
    EXPECT_GE(lost, 2 * gang->GetTotalPower());
    // Each hit has to take the gang's whole power. With a power of 5, a loss of 10 or 15 passes
    // and a loss of 12 fails.
    EXPECT_EQ(lost % gang->GetTotalPower(), 0);
}

TEST_F(ObstacleInPlay, AGangRunningIntoTheObstacleLosesMembers) {
    auto* gang = Place("Gang", {0, 0.1f, 0})->GetComponent<GangSettings>();
    // The template brings one member, so adding four makes the five asserted below.
    gang->GetComponent<GangMemberController>()->AddMember(4);
    Place("Obstacle", {0, 0.1f, -6});
    Frames(5);
    ASSERT_EQ(gang->Members.size(), 5u);
    // A step is 8 units a second times 0.02 s, or 0.16 units. Forty steps cover 6.4, just enough
    // to carry the gang from z 0 past the obstacle at -6.
    for (int i = 0; i < 40; ++i) {
        gang->GetTransform()->Translate({0, 0, -8.0f * kStep});
        Frames(1);
    }
    // How many members are lost is left open; the test asks only that the collision costs at least
    // one.
    EXPECT_LT(gang->Members.size(), 5u);
}

}  // namespace

namespace {

TEST_F(ObstacleInPlay, AGangThatRunsOutInTheRunoutIsCreditedWithItsDistance) {
    // The run-out starts 20 units ahead of the gang, so the gang must cross the finish line before
    // it meets the obstacles.
    Platform::GameObject* runout = Place("EndgameRunout", {0, 0.1f, -20});
    auto* gang = Place("Gang", {0, 0.1f, 0})->GetComponent<GangSettings>();
    gang->GetComponent<GangMemberController>()->AddMember(2);
    Frames(2);
    // Walk the gang down the track until the run-out's obstacles have taken every member.
    for (int i = 0; i < 600 && !gang->Members.empty(); ++i) {
        // Steps of 0.16 units over at most 600 frames give 96 units of track, a limit that keeps
        // the loop finite if the gang is never used up.
        gang->GetTransform()->Translate({0, 0, -8.0f * kStep});
        Frames(1);
    }
    // Tells the two ways out of the loop apart: reaching the frame limit with members left is a
    // failure, and the distance below would mean nothing.
    ASSERT_TRUE(gang->Members.empty());
    EXPECT_TRUE(gang->IsEndGame);  // the finish line at the run-out's start switched it on
    // The track runs towards -z, so distance is the start minus the gang's z: a gang stopped at
    // -50 has gone 30 units. Start and gang share x and y, so this equals the straight-line
    // distance the generator saves.
    const float reached = -20.0f - gang->GetTransform()->Position().z;
    ASSERT_GT(reached, 0.0f);
    // The best is read straight after the trigger, with no frame between, so the run-out has to
    // handle the event inside this call.
    Corvane::Managers::EventManager::TriggerEvent("PlayEnd", Corvane::Managers::EventParams{});
    EXPECT_NEAR(player->m_Data.HighScore, reached, 1e-3f);
    // The new marker is the last child of the run-out, at the gang's spot, captioned with the best.
    Platform::Transform* marker = runout->GetTransform()->GetChild(runout->GetTransform()->ChildCount() - 1);
    EXPECT_NEAR(marker->Position().z, gang->GetTransform()->Position().z, 1e-3f);
    char caption[32];
    // The caption is the distance times ten with one decimal, so a best of 30 reads 300.0ft.
    std::snprintf(caption, sizeof caption, "%.1fft", static_cast<double>(player->m_Data.HighScore * 10.0f));
    EXPECT_EQ(marker->GetGameObject()->GetComponentInChildren<HighScoreController>()->HighScoreText->text,
              caption);
}

}  // namespace
