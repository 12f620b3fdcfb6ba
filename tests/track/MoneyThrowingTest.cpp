/*
 * Checks where a thrower's money lands, how a piece travels there and when a landed piece may be
 * collected. The fixture places one thrower at (10, 3, 20) and registers a money template that the
 * thrower copies when CreateMoney runs. The first tests query the landing area directly. The later
 * ones throw a piece, look it up in the world and step frames until it has landed, and collecting
 * shows up as a change in the level's coin value.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "platform/Random.h"
#include "platform/feedback/PositionEffect.h"
#include "support/LogCapture.h"
#include "track/Collectible.h"
#include "track/MoneyThrowingController.h"

using Corvane::RunnerGenerator::Collectible;

namespace {

class MoneyThrowing : public TrackTest::TrackWorld {
protected:
    MoneyThrowing() {
        Platform::GameObject* object = world->CreateObject("Thrower");
        object->GetTransform()->SetPosition({10, 3, 20});
        thrower = object->AddComponent<MoneyThrowingController>();
        thrower->YOffset = 0.5f;
        thrower->YSpawnOffset = 4.0f;
        // The 0.3 s position duration is the flight time that the frame counts in the later tests
        // rely on, so changing it means recounting them.
        world->Templates().Register("TestMoney", Platform::Json::parse(R"({"name": "Money", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
            {"type": "FeedbackPlayer", "Feedbacks": [{"type": "PositionEffect", "Label": "Position",
                "AnimatePositionTarget": "Money", "AnimatePositionDuration": 0.3}]},
            {"type": "Collectible", "m_Colliders": ["Money"], "m_InteractionLayers": 256,
             "m_InteractionTags": ["Player"], "m_DestroyOnInteraction": true, "RandomPositionFeedbacks": "Money"}]})"));
        thrower->CollectableMoney.name = "TestMoney";
        thrower->CollectableMoney.root =
            Platform::Ref<Platform::GameObject>(world->Templates().Get("TestMoney"));
    }
    // Returns the first Collectible the world reports, or null when there is none. It can't tell
    // several pieces apart, so a test should throw only one before calling it.
    Collectible* Thrown() const {
        for (Collectible* c : world->FindObjectsOfType<Collectible>())
            return c;
        return nullptr;
    }
    int64_t LevelCoins() const { return player->m_Data.m_InGameCurrencies.m_Coin.m_Value; }

    MoneyThrowingController* thrower = nullptr;
};

TEST_F(MoneyThrowing, TheRectangleAddsHalfTheSecondAndFourthNumbers) {
    // Traced from the thrower at x 10 and z 20: the centre is 10 - 2 + 2/2 = 9 and 20 + 5 + 1/2 =
    // 25.5. The height is YOffset itself, not an offset from the thrower's own y of 3.
    thrower->MoneyArea = {-2, 2, 5, 1};
    EXPECT_EQ(thrower->GetCenter(), glm::vec3(9, 0.5f, 25.5f));
    EXPECT_EQ(thrower->GetSize(), glm::vec3(4, 0.1f, 4));
}

TEST_F(MoneyThrowing, AnEmptyRectangleLandsEveryPieceOnTheThrowersSpot) {
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(thrower->GetRandomPosition(), glm::vec3(10, 0.5f, 20));
}

TEST_F(MoneyThrowing, LandingPointsFillTheRectangleAndRepeatWithTheSeed) {
    thrower->MoneyArea = {-2, 2, 5, 1};
    Platform::Random::Seed(7);
    // Both corners start far outside the area, so the first point replaces them.
    glm::vec3 low(1e9f), high(-1e9f);
    std::vector<glm::vec3> first;
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = thrower->GetRandomPosition();
        first.push_back(p);
        // The bounds are the centre plus or minus half the size: 9 ± 2 in x and 25.5 ± 2 in z.
        EXPECT_GE(p.x, 7.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_GE(p.z, 23.5f);
        EXPECT_LE(p.z, 27.5f);
        EXPECT_EQ(p.y, 0.5f);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Each margin of 0.2 is a twentieth of the 4-unit side, so 500 evenly spread points
    // practically always reach all four margins. A generator that stayed near the centre would
    // fail here.
    EXPECT_LT(low.x, 7.2f);
    EXPECT_GT(high.x, 10.8f);
    EXPECT_LT(low.z, 23.7f);
    EXPECT_GT(high.z, 27.3f);
    Platform::Random::Seed(7);
    for (const glm::vec3& p : first)
        ASSERT_EQ(thrower->GetRandomPosition(), p);
}

TEST_F(MoneyThrowing, AThrowCarriesThePieceFromAboveTheThrowerOntoTheRectangle) {
    thrower->MoneyArea = {-2, 2, 5, 1};
    thrower->CreateMoney();
    Collectible* money = Thrown();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetTransform()->Parent(), nullptr);
    auto* move = money->RandomPositionFeedbacks->FindEffect<Platform::PositionEffect>("Position");
    // The flight starts at the thrower's height plus YSpawnOffset: 3 + 4 = 7.
    EXPECT_EQ(move->InitialPosition, glm::vec3(10, 7, 20));
    const glm::vec3 landing = move->DestinationPosition;
    EXPECT_EQ(landing.y, 0.5f);
    EXPECT_LE(std::abs(landing.x - 9.0f), 2.0f);
    EXPECT_LE(std::abs(landing.z - 25.5f), 2.0f);
    // Twenty frames of 0.02 s make 0.4 s, which is past the 0.3 s flight, so the piece must rest
    // exactly on its destination.
    host->RunFrames(20);
    EXPECT_EQ(money->GetTransform()->Position(), landing);
}

TEST_F(MoneyThrowing, APieceCanBeTakenOnlyByAnEntryAfterHalfASecond) {
    GangSettings* gang = MakeGang();
    Platform::SphereCollider* early = MakeMember(*gang, "Early");
    Platform::SphereCollider* late = MakeMember(*gang, "Late");
    // Both members wait far from the landing spot, so neither touches the piece before the test
    // moves it there.
    early->GetTransform()->SetPosition({30, 0, 0});
    late->GetTransform()->SetPosition({40, 0, 0});
    thrower->CreateMoney();  // MoneyArea (0, 0, 0, 0): lands on (10, 0.5, 20)
    host->RunFrames(16);     // landed after 0.3 s; 0.32 s in
    Collectible* money = Thrown();
    ASSERT_FALSE(money->CanCollect);
    early->GetTransform()->SetPosition({10, 0.5f, 20});
    // This single frame lets the entry happen at 0.34 s, while the piece is still locked. The
    // entry is used up without effect.
    host->RunFrames(1);
    host->RunFrames(15);  // 0.64 s: released, but the early member only stays
    EXPECT_TRUE(money->CanCollect);
    EXPECT_EQ(LevelCoins(), 0);
    EXPECT_TRUE(money->GetComponent<Platform::SphereCollider>()->enabled);
    // The second member's arrival is a fresh entry after the release, and that is what pays out.
    // It stands 0.1 away from the piece, well inside the trigger radius of 0.5.
    late->GetTransform()->SetPosition({10, 0.5f, 20.1f});
    host->RunFrames(1);
    EXPECT_EQ(LevelCoins(), 5);
}

TEST_F(MoneyThrowing, AThrowerWithoutAMoneyTemplateSaysSoAndThrowsNothing) {
    // With an empty reference the throw must end in a logged error that names the field, and no
    // piece may appear in the world.
    thrower->CollectableMoney = {};
    TestSupport::LogCapture log;
    thrower->CreateMoney();
    EXPECT_EQ(Thrown(), nullptr);
    EXPECT_TRUE(log.Contains("CollectableMoney", Platform::LogKind::Error));
}

}  // namespace
