/*
 * Checks what bullets and direct damage do to an obstacle: its health and label, its colliders,
 * effects and graphics, and the collectibles it holds. The fixture sets up a gang whose total
 * power is 12, and HitOnce sends one bullet the whole way to an obstacle at z = -10. Tests that
 * need exact damage amounts skip the bullet and call DealDamage on the controller. A PlayLog
 * collects the names of the effects in the order they play.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gang/CombatTestWorld.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"

namespace {

using CombatTest::CombatWorld;
using CombatTest::ObstacleParts;
using CombatTest::PlayLog;
using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Collectible_Hat;

class ObstacleDamage : public CombatWorld {
protected:
    // "Power" upgrade worth 10 and a gang bonus of 2: every hit takes 12.
    ObstacleDamage() {
        SetUpgrades(10.0f, 0, 0);
        gang = MakeGang({0, 0, 20}, 2);
    }

    // Fires one bullet at the obstacle standing at z = -10 and runs until it has hit (the face at
    // z = -9.5 is 16 steps away at 0.6 units per step).
    Platform::ParticleSystem* HitOnce() {
        Platform::ParticleSystem* bullet = FireBullet({0, 0, 0});
        // Fifteen steps cover 9.0 units and the sixteenth reaches 9.6, past the face at 9.5. The
        // seventeenth frame lets the spent particle disappear, so a following call starts without
        // it.
        Frames(17);
        return bullet;
    }

    GangSettings* gang = nullptr;
};

TEST_F(ObstacleDamage, EachBulletTakesTheGangsTotalPowerUntilTheObstacleBreaks) {
    PlayLog plays;
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 30, 0.0f, &plays);
    ASSERT_EQ(gang->GetTotalPower(), 12);

    HitOnce();
    EXPECT_EQ(obstacle.label->text, "18");
    HitOnce();
    EXPECT_EQ(obstacle.label->text, "6");
    EXPECT_TRUE(obstacle.solid->enabled);
    EXPECT_TRUE(plays.names.empty());
    // The third hit takes 12 from the remaining 6. Health stops at 0 instead of going to -6, and
    // both colliders are switched off in the same step.
    HitOnce();
    EXPECT_EQ(obstacle.label->text, "0");
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 0);
    EXPECT_FALSE(obstacle.solid->enabled);
    EXPECT_FALSE(obstacle.trigger->enabled);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Obstacle Destroy"}));
}

TEST_F(ObstacleDamage, DamageFollowsTheGangsCurrentTotal) {
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 100);
    HitOnce();
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 88);
    // The obstacle must not keep the power it saw at the first hit: 12 + 8 = 20, and 88 - 20 = 68.
    gang->IncreaseLocalMemberPower(8, "Power");  // a power gate: total 20
    HitOnce();
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 68);
}

TEST_F(ObstacleDamage, AHitBulletVanishesRightAfterItsHit) {
    MakeObstacle("Obstacle", {0, 0, -10}, 100);
    Platform::ParticleSystem* bullet = FireBullet({0, 0, 0});
    // One frame short of the hit, the particle must still be in flight.
    Frames(15);
    ASSERT_EQ(bullet->ParticleCount(), 1);
    Frames(1);  // the hit: its particle gets 0.01 s left
    std::vector<Platform::Particle> particles;
    ASSERT_EQ(bullet->GetParticles(particles), 1);
    EXPECT_FLOAT_EQ(particles[0].remainingLifetime, BulletCollisionController::kSpentBulletLifetime);
    Frames(1);
    EXPECT_EQ(bullet->ParticleCount(), 0);
}

TEST_F(ObstacleDamage, EveryParticleOfOneBulletThatHitsDealsDamage) {
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 100);
    FireBullet({0, 0, 0}, 3);  // a spread shot: three particles hitting in the same step
    Frames(17);
    // Each particle counts by itself: three times 12 leaves 64, although they all arrive in one
    // step.
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 100 - 3 * 12);
}

TEST_F(ObstacleDamage, AnObjectWithoutObstacleControllerIgnoresBullets) {
    Platform::GameObject* wall = world->CreateObject("Wall");
    wall->GetTransform()->SetPosition({0, 0, -10});
    wall->AddComponent<Platform::BoxCollider>()->size = {2, 2, 1};
    // The wall does get the collision component, so the test shows that the component alone
    // neither spends the bullet nor deals damage.
    wall->AddComponent<BulletCollisionController>();
    Platform::ParticleSystem* bullet = HitOnce();
    std::vector<Platform::Particle> particles;
    ASSERT_EQ(bullet->GetParticles(particles), 1);
    EXPECT_GT(particles[0].remainingLifetime, 1.0f);  // it bounced and flies on
}

TEST_F(ObstacleDamage, BreakingHidesTheGraphicsAfterTheDelayAndPlaysTheEffects) {
    PlayLog plays;
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 10, 0.0f, &plays);
    // The delay is a little over five frames of 0.02 s at most, so the checks below sit at 0.08 s
    // and 0.12 s, on either side of it.
    obstacle.controller->DestroyDelay = 0.1f;
    obstacle.controller->HitFeedbacks = MakeFeedback("Hit", &plays);
    obstacle.controller->FallingFeedbacks = MakeFeedback("Fall", &plays);
    Frames(1);

    obstacle.controller->DealDamage(4);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Hit"}));
    // Health is 6 here, so 40 breaks the obstacle. The breaking hit still plays the hit effect
    // first, followed by the destroy effect and the falling effect.
    obstacle.controller->DealDamage(40);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Hit", "Hit", "Obstacle Destroy", "Fall"}));
    EXPECT_FALSE(obstacle.solid->enabled);
    EXPECT_FALSE(obstacle.trigger->enabled);
    EXPECT_TRUE(obstacle.graphics->ActiveSelf());
    Frames(4);  // 0.08 s
    EXPECT_TRUE(obstacle.graphics->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(obstacle.graphics->ActiveSelf());
    EXPECT_TRUE(obstacle.object->ActiveSelf());  // only the graphics go
}

TEST_F(ObstacleDamage, ABrokenTrackObstacleReleasesTheFirstMoneyInside) {
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 10);
    // The collectibles are children of the obstacle, which is where it looks for something to
    // release. Only the first money child is released, and the hat stays locked as long as there
    // is money.
    auto* first =
        world->CreateObject("Money A", obstacle.object->GetTransform())->AddComponent<Collectible>();
    auto* second =
        world->CreateObject("Money B", obstacle.object->GetTransform())->AddComponent<Collectible>();
    auto* hat = world->CreateObject("Hat", obstacle.object->GetTransform())->AddComponent<Collectible_Hat>();
    obstacle.controller->DealDamage(10);
    EXPECT_TRUE(first->CanCollect);
    EXPECT_FALSE(second->CanCollect);
    EXPECT_FALSE(hat->CanCollect);  // money comes first
}

TEST_F(ObstacleDamage, ABrokenTrackObstacleWithoutMoneyReleasesItsHat) {
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 10);
    auto* hat = world->CreateObject("Hat", obstacle.object->GetTransform())->AddComponent<Collectible_Hat>();
    // The first 9 leave 1 health, so the hat stays locked. The second 9 break the obstacle and
    // release it.
    obstacle.controller->DealDamage(9);
    EXPECT_FALSE(hat->CanCollect);
    obstacle.controller->DealDamage(9);
    EXPECT_TRUE(hat->CanCollect);
}

TEST_F(ObstacleDamage, AHitAfterBreakingRunsTheBreakingStepsAgain) {
    PlayLog plays;
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 10, 0.0f, &plays);
    obstacle.controller->DealDamage(10);
    // Health is already 0, yet the destroy effect plays a second time. Code that reacts to
    // breaking can't assume it happens just once per obstacle.
    obstacle.controller->DealDamage(10);
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 0);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Obstacle Destroy", "Obstacle Destroy"}));
}

}  // namespace
