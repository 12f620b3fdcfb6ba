/*
 * Checks how an obstacle's starting health is scaled by the player's upgrade levels when it is
 * enabled, and how its label shows the result. The tests set the levels, create an obstacle and
 * read its health straight away, without stepping a frame. The levels therefore have to be in
 * place before the obstacle is made or enabled.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/PrettyValue.h"
#include "gang/CombatTestWorld.h"

namespace {

using CombatTest::CombatWorld;

class ObstacleHealth : public CombatWorld {};

// One row of the scaling table. The expected health is base * (Round(multiplier * (powerLevel + 1
// + fireRateLevel / 10)) + 1), with an integer division by 10, halves rounded to the even number,
// and the result kept between 0 and the 32-bit maximum.
struct ScalingCase {
    int32_t base;
    float multiplier;
    int32_t powerLevel;
    int32_t fireRateLevel;
    int32_t expected;
};

TEST_F(ObstacleHealth, ScalesOnceByTheUpgradeLevels) {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const ScalingCase cases[] = {
        {10, 0.5f, 2, 15, 30},            // 0.5 * (2 + 1 + 1) = 2, times 3
        {10, 0.0f, 7, 40, 10},            // no multiplier: the base value stays
        {7, 1.0f, 0, 0, 14},              // 1 * 1 = 1, times 2
        {10, 0.5f, 0, 0, 10},             // 0.5 rounds to the even 0
        {10, 0.5f, 2, 0, 30},             // 1.5 rounds to 2
        {10, 2.5f, 0, 0, 30},             // 2.5 rounds to the even 2
        {10, 1.0f, 0, 9, 20},             // 9 / 10 is 0 in integers
        {10, 1.0f, 0, 10, 30},            // 10 / 10 is 1
        {-5, 1.0f, 3, 0, 0},              // never below 0
        {2000000000, 10.0f, 9, 0, kMax},  // beyond 32 bits: saturates instead of wrapping
    };
    for (const ScalingCase& c : cases) {
        SetUpgrades(0.0f, c.powerLevel, c.fireRateLevel);
        CombatTest::ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, c.base, c.multiplier);
        EXPECT_EQ(obstacle.settings->m_ObstacleHealth, c.expected)
            << "base " << c.base << ", m " << c.multiplier << ", Lp " << c.powerLevel << ", Lf "
            << c.fireRateLevel;
        EXPECT_EQ(obstacle.label->text, Corvane::Core::Data::PrettyValue::ShortText(c.expected));
        // Each obstacle is removed before the next row places its own at the same spot.
        world->Destroy(obstacle.object);
    }
}

TEST_F(ObstacleHealth, EveryEnablingScalesTheCurrentValueAgain) {
    SetUpgrades(0.0f, 1, 0);  // factor Round(1 * 2) + 1 = 3
    CombatTest::ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 5, 1.0f);
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 15);
    // Enabling again multiplies the already scaled 15 by 3 instead of starting over from the base
    // of 5.
    obstacle.object->SetActive(false);
    obstacle.object->SetActive(true);
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 45);
    EXPECT_EQ(obstacle.label->text, "45");
}

TEST_F(ObstacleHealth, MissingUpgradesCountAsLevelZero) {
    // With no upgrade entries the factor is Round(1 * 1) + 1 = 2, the same as with both levels at
    // 0.
    remote->m_IncrementalData.m_List.clear();
    CombatTest::ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 10, 1.0f);
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 20);
}

TEST_F(ObstacleHealth, LabelShowsTheShortNumberFormAndNeverANegativeNumber) {
    CombatTest::ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -10}, 1500);
    EXPECT_EQ(obstacle.label->text, "1.5K");  // the one short form of every number on screen
    obstacle.controller->DealDamage(1499);
    EXPECT_EQ(obstacle.label->text, "1");
    obstacle.controller->DealDamage(1000);
    EXPECT_EQ(obstacle.settings->m_ObstacleHealth, 0);
    EXPECT_EQ(obstacle.label->text, "0");
}

TEST_F(ObstacleHealth, WorksWithoutALabel) {
    SetUpgrades(0.0f, 1, 0);
    Platform::GameObject* object = world->CreateObject("Bare");
    // The object is inactive while its fields are filled in, because enabling is what scales the
    // health. Added to an active object, the component would scale before 4 and 1.0 were set. The
    // factor is Round(1 * 2) + 1 = 3, so 4 becomes 12.
    object->SetActive(false);
    auto* settings = object->AddComponent<ObstacleSettings>();
    settings->m_ObstacleHealth = 4;
    settings->m_ObstacleHealthModifyMultiplier = 1.0f;
    object->SetActive(true);
    EXPECT_EQ(settings->m_ObstacleHealth, 12);
}

}  // namespace
