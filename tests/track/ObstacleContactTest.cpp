/*
 * Checks how a gang loses members while they stand inside an obstacle's trigger. Each test places
 * a gang and an obstacle, steps frames and watches the gang's member count. Members go one at a
 * time, the newest first, and the loss ends when the obstacle breaks or the gang moves away.
 */
#include <vector>

#include <gtest/gtest.h>

#include "gang/CombatTestWorld.h"

namespace {

using CombatTest::CombatWorld;
using CombatTest::ObstacleParts;

class ObstacleContact : public CombatWorld {
protected:
    // Member counts after each of `frames` frames.
    std::vector<size_t> CountsOver(GangSettings& gang, int frames) {
        // Each count is read after its frame has run, so the last entry is the final state.
        // Callers that use back() must ask for at least one frame.
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            counts.push_back(gang.Members.size());
        }
        return counts;
    }
};

TEST_F(ObstacleContact, MembersInsideAStandingObstacleAreLostOneAtATimeLastFirst) {
    GangSettings* gang = MakeGang({0, 0, -30});
    MembersOf(*gang)->AddMember(2);
    ASSERT_EQ(gang->Members.size(), 3u);
    // This is a copy, because the gang's own list shrinks with each loss. A reference in the copy
    // turns false once its member is destroyed, which shows who went.
    const std::vector<Platform::Ref<MemberSettings>> joined = gang->Members;
    MakeObstacle("Obstacle", {0, 0, -30}, 1000);

    size_t previous = 3;
    int lossFrames = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        // The counts are unsigned, so a gang that grew would make the difference wrap to a huge
        // number and fail the check below as well.
        const size_t count = gang->Members.size();
        // The gang's removal gate lets one member through per frame-and-physics-step at most.
        EXPECT_LE(previous - count, 1u) << "frame " << frame;
        if (count < previous) {
            ++lossFrames;
            // The most recently added member goes first, whichever member touches the obstacle.
            for (size_t i = 0; i < joined.size(); ++i)
                EXPECT_EQ(static_cast<bool>(joined[i]), i < count) << "member " << i << ", frame " << frame;
        }
        previous = count;
    }
    EXPECT_EQ(previous, 0u);
    EXPECT_EQ(lossFrames, 3);
}

TEST_F(ObstacleContact, ABrokenObstacleNoLongerCostsMembers) {
    GangSettings* gang = MakeGang({0, 0, -30});
    MembersOf(*gang)->AddMember(1);
    ObstacleParts obstacle = MakeObstacle("Obstacle", {0, 0, -30}, 10);
    // The damage equals the full health, so the obstacle is already broken before the first frame
    // can cost a member.
    obstacle.controller->DealDamage(10);
    const std::vector<size_t> counts = CountsOver(*gang, 10);
    EXPECT_EQ(counts.back(), 2u);
}

TEST_F(ObstacleContact, MembersOutsideTheTriggerAndOtherObjectsInsideCostNothing) {
    GangSettings* gang = MakeGang({0, 0, -30});
    MakeObstacle("Obstacle", {0, 0, -40}, 1000);
    Platform::GameObject* crate = world->CreateObject("Crate");
    crate->GetTransform()->SetPosition({0, 0, -40});
    // The collider and rigidbody let the crate take part in contacts, so it's the missing gang
    // membership that makes it harmless.
    crate->AddComponent<Platform::SphereCollider>();
    crate->AddComponent<Platform::Rigidbody>();
    const std::vector<size_t> counts = CountsOver(*gang, 10);
    EXPECT_EQ(counts.back(), 1u);
}

TEST_F(ObstacleContact, AMemberWalkingIntoAnObstacleEmptiesTheGangUntilItLeaves) {
    GangSettings* gang = MakeGang({0, 0, -20});
    MembersOf(*gang)->AddMember(4);
    MakeObstacle("Obstacle", {0, 0, -30}, 1000);
    Frames(5);
    ASSERT_EQ(gang->Members.size(), 5u);
    gang->GetTransform()->SetPosition({0, 0, -30});  // the whole formation steps in
    // At most one member is lost per frame, so four frames leave at least one of the five. That
    // keeps the final check above zero meaningful.
    std::vector<size_t> counts = CountsOver(*gang, 4);
    ASSERT_LT(counts.back(), 5u);
    const size_t inside = counts.back();
    gang->GetTransform()->SetPosition({0, 0, -20});  // and out again
    counts = CountsOver(*gang, 10);
    EXPECT_EQ(counts.back(), inside);
    EXPECT_GT(inside, 0u);
}

}  // namespace
