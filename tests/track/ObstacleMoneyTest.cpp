/*
 * Checks endgame obstacles that create their own bills or a hat and release them when they break.
 * The fixture registers the two templates and sets a short frame. MakeEndgameObstacle fills in the
 * controller, the first frame creates the pieces, and DealDamage breaks the obstacle. Settings
 * such as IsLocker therefore have to be made before that first frame, and play recorders can be
 * attached only after it. The shared PlayLog holds names and times, from which the tests read the
 * order and delay of the falls.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/local/PlayerData.h"
#include "gang/CombatTestWorld.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/ui/GridLayoutGroup.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"

namespace {

using CombatTest::CombatWorld;
using CombatTest::ObstacleParts;
using CombatTest::PlayLog;
using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Collectible_Hat;

// The falls are 0.035 s apart, which is seven of these frames.
constexpr float kFrame = 0.005f;

// Endgame obstacles with money and hat templates made in code; short frames, so that the times of
// the staggered falls can be told apart.
class EndgameMoney : public CombatWorld {
protected:
    EndgameMoney() : CombatWorld(kFrame) {
        // The names "Bill" and "Hat" inside the templates refer to the template's own object, so
        // each copy plays its own fall. The bill's player has a position effect whose destination
        // the locker test reads, while the hat's player has no effects.
        world->Templates().Register("CombatTestMoney",
                                    Platform::Json::parse(R"({"name": "Bill", "components": [
            {"type": "Collectible", "EndGameFallFeedbacks": "Bill"},
            {"type": "FeedbackPlayer", "Feedbacks": [{"type": "PositionEffect", "Label": "Fall"}]}]})"));
        world->Templates().Register("CombatTestHat", Platform::Json::parse(R"({"name": "Hat", "components": [
            {"type": "Collectible_Hat", "EndGameFallFeedbacks": "Hat"},
            {"type": "FeedbackPlayer"}]})"));
    }

    ObstacleParts MakeEndgameObstacle(const std::string& name, const glm::vec3& position, int32_t moneyCount,
                                      const char* money = "CombatTestMoney") {
        // Ten health and no multiplier, so one DealDamage(10) breaks the obstacle in the tests
        // below.
        ObstacleParts obstacle = MakeObstacle(name, position, 10, 0.0f, &plays);
        obstacle.controller->IsEndMoney = true;
        obstacle.controller->MoneyCount = moneyCount;
        obstacle.controller->Money.name = money;
        obstacle.controller->Money.root = Platform::Ref<Platform::GameObject>(world->Templates().Get(money));
        return obstacle;
    }

    // Records every play of the created pieces' falls.
    void RecordFalls(const ObstacleController& controller) {
        // Bills are numbered in the order of the controller's list. Every piece is dereferenced,
        // so this has to run after the pieces are created and before a test destroys one.
        int index = 0;
        for (const auto& money : controller.CreatedMoney())
            AddPlayRecorder(*money->EndGameFallFeedbacks, "Bill " + std::to_string(index++), &plays);
    }

    PlayLog plays;
};

TEST_F(EndgameMoney, AColumnOfBillsIsMadeAboveTheObstacleWhenItStarts) {
    ObstacleParts obstacle = MakeEndgameObstacle("Money Obstacle", {2, 1, 40}, 3);
    EXPECT_TRUE(obstacle.controller->CreatedMoney().empty());
    Frames(1);
    const auto& money = obstacle.controller->CreatedMoney();
    ASSERT_EQ(money.size(), 3u);
    for (size_t i = 0; i < money.size(); ++i) {
        Platform::Transform* t = money[i]->GetTransform();
        EXPECT_EQ(t->Parent(), obstacle.object->GetTransform());
        const glm::vec3 p = t->Position();
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        // The first bill floats 3.316 above the obstacle and each further one 0.7 higher, which
        // gives 4.316, 5.016 and 5.716 here.
        EXPECT_NEAR(p.y, 1.0f + 3.316f + 0.7f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 40.0f);
        EXPECT_TRUE(money[i]->ShouldFly);
        EXPECT_FALSE(money[i]->CanCollect);
    }
}

TEST_F(EndgameMoney, BreakingReleasesEveryBillAtOnceAndTheirFallsOneAfterAnother) {
    ObstacleParts obstacle = MakeEndgameObstacle("Money Obstacle", {0, 0, 40}, 5);
    Frames(1);
    RecordFalls(*obstacle.controller);
    obstacle.controller->DealDamage(10);
    // The time is read right after the break and before another frame runs, because the delays of
    // the falls count from this moment.
    const float broken = Platform::Time::TimeSinceStart();
    for (const auto& money : obstacle.controller->CreatedMoney())
        EXPECT_TRUE(money->CanCollect);
    // All bills can be collected at once, but none has begun to fall yet, so the log holds just
    // the destroy effect.
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Money Obstacle Destroy"}));

    // The last of five bills falls after 4 * 0.035 = 0.14 s, so 0.2 s covers them all.
    Frames(40);  // 0.2 s
    ASSERT_EQ(plays.names, (std::vector<std::string>{"Money Obstacle Destroy", "Bill 0", "Bill 1", "Bill 2",
                                                     "Bill 3", "Bill 4"}));
    for (int i = 0; i < 5; ++i) {
        const float expected = 0.035f * static_cast<float>(i);
        // Entry 0 of the log is the destroy effect, so bill i is found at i + 1.
        const float after = plays.times[static_cast<size_t>(i) + 1] - broken;
        // A delayed call runs at the first frame at or after its time (a delay of 0: the next frame).
        EXPECT_GE(after, expected - 1e-4f) << "bill " << i;
        EXPECT_LE(after, expected + kFrame + 1e-4f) << "bill " << i;
    }
}

TEST_F(EndgameMoney, ALockerStacksItsBillsInsideItsHolder) {
    ObstacleParts obstacle = MakeEndgameObstacle("Locker", {0, 0, 40}, 3);
    Platform::GameObject* holder = world->CreateObject("Holder", obstacle.object->GetTransform());
    auto* grid = holder->AddComponent<Platform::GridLayoutGroup>();
    // These fields are set before the first frame, since the obstacle decides when it starts where
    // its bills go.
    obstacle.controller->IsLocker = true;
    obstacle.controller->LockerHolder = holder->GetTransform();
    obstacle.controller->FallingFeedbacks = MakeFeedback("Locker Opens", &plays);
    Frames(1);
    const auto& money = obstacle.controller->CreatedMoney();
    ASSERT_EQ(money.size(), 3u);
    // The destinations begin at -1.5 and rise by 0.2 per bill. The bills themselves all wait at
    // the holder's position, so the stack takes shape only through where each fall ends.
    const float heights[] = {-1.5f, -1.3f, -1.1f};
    for (size_t i = 0; i < money.size(); ++i) {
        EXPECT_EQ(money[i]->GetTransform()->Parent(), holder->GetTransform());
        EXPECT_NEAR(glm::length(money[i]->GetTransform()->Position() - glm::vec3(0, 0, 40)), 0.0f, 1e-5f);
        auto* fall = dynamic_cast<Platform::PositionEffect*>(money[i]->EndGameFallFeedbacks->GetEffect(0));
        ASSERT_NE(fall, nullptr);
        EXPECT_NEAR(fall->DestinationPosition.y, heights[i], 1e-5f);
        EXPECT_TRUE(money[i]->ShouldFly);
    }
    // No frame runs after this, so switching off the grid, playing both effects and releasing the
    // bills all have to happen within the call.
    obstacle.controller->DealDamage(10);
    EXPECT_FALSE(grid->Enabled());
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Locker Destroy", "Locker Opens"}));
    for (const auto& bill : money)
        EXPECT_TRUE(bill->CanCollect);
}

TEST_F(EndgameMoney, AHatObstacleHoldsOneHatAndReleasesIt) {
    ObstacleParts obstacle = MakeEndgameObstacle("Hat Obstacle", {1, 0, 40}, 5, "CombatTestHat");
    obstacle.controller->IsHatObstacle = true;
    Frames(1);
    // The money count of 5 is ignored for a hat obstacle: it makes no bills and a single hat.
    EXPECT_TRUE(obstacle.controller->CreatedMoney().empty());
    Collectible_Hat* hat = obstacle.controller->CreatedHat();
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->GetTransform()->Parent(), obstacle.object->GetTransform());
    // The hat waits 4.316 above the obstacle, one unit higher than the first bill of a column
    // would.
    EXPECT_NEAR(hat->GetTransform()->Position().y, 4.316f, 1e-5f);
    AddPlayRecorder(*hat->EndGameFallFeedbacks, "Hat Falls", &plays);

    obstacle.controller->DealDamage(10);
    const float broken = Platform::Time::TimeSinceStart();
    EXPECT_TRUE(hat->CanCollect);
    Frames(20);
    ASSERT_EQ(plays.names, (std::vector<std::string>{"Hat Obstacle Destroy", "Hat Falls"}));
    // The hat falls one stagger step after the break, whereas the first bill of a column has no
    // delay.
    EXPECT_NEAR(plays.times[1] - broken, 0.035f, kFrame + 1e-4f);
}

TEST_F(EndgameMoney, AHatAlreadyOwnedLeavesTheHatObstacleEmpty) {
    // The setting has to be in place before the hat starts, because that is when it checks whether
    // the player already has one.
    player->m_Data.m_Settings.IsHatOn = true;
    ObstacleParts obstacle = MakeEndgameObstacle("Hat Obstacle", {0, 0, 40}, 1, "CombatTestHat");
    obstacle.controller->IsHatObstacle = true;
    Frames(3);  // the hat removes itself when it starts
    EXPECT_EQ(obstacle.controller->CreatedHat(), nullptr);
    // Breaking must cope with the hat being gone: the destroy effect plays, and no fall follows.
    obstacle.controller->DealDamage(10);
    Frames(20);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Hat Obstacle Destroy"}));
}

TEST_F(EndgameMoney, CollectedBillsAreSkippedWhenTheObstacleBreaks) {
    ObstacleParts obstacle = MakeEndgameObstacle("Money Obstacle", {0, 0, 40}, 2);
    Frames(1);
    RecordFalls(*obstacle.controller);
    // Destroying the bill's object stands for its having been collected. Its entry stays in the
    // controller's list but no longer refers to anything, and breaking has to pass over it and
    // still reach the second bill.
    world->Destroy(obstacle.controller->CreatedMoney()[0]->GetGameObject());
    obstacle.controller->DealDamage(10);
    Frames(20);
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Money Obstacle Destroy", "Bill 1"}));
}

TEST_F(EndgameMoney, WithoutAMoneyTemplateTheObstacleHoldsNothing) {
    ObstacleParts obstacle = MakeObstacle("Empty", {0, 0, 40}, 10);
    obstacle.controller->IsEndMoney = true;
    Frames(1);
    EXPECT_TRUE(obstacle.controller->CreatedMoney().empty());
    // There is nothing to release here, so the test passes if breaking and the frames after it run
    // through without a piece.
    obstacle.controller->DealDamage(10);
    Frames(5);
}

}  // namespace
