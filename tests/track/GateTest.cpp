/*
 * Checks how a gate decides whom it accepts and what it does to the gates related to it. Most
 * tests pass colliders to a gate through Enter and count feedback plays; the last one moves a
 * member through with real contacts. A gate remembers the objects it accepted and refuses them,
 * and the rest of their gang, from then on. Passing one gate also closes its related gates and
 * makes them remember the same member, without playing their feedback.
 */
#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "track/Gate.h"

using Corvane::RunnerGenerator::Gate;

namespace {

class Gates : public TrackTest::TrackWorld {
protected:
    // Each gate gets its own counter, so a test can tell whose feedback played. The group feedback
    // is given to the left gate alone, which is why the tests enter through that one.
    Gates() {
        gang = MakeGang();
        left = MakeInteractable<Gate>("Left", {-2, 0, 0});
        right = MakeInteractable<Gate>("Right", {2, 0, 0});
        left->m_InteractionFeedback =
            Platform::Ref<Platform::FeedbackPlayer>(MakeFeedback("Left Hit", &leftPlays));
        right->m_InteractionFeedback =
            Platform::Ref<Platform::FeedbackPlayer>(MakeFeedback("Right Hit", &rightPlays));
        left->TotalGroupFeedbacks =
            Platform::Ref<Platform::FeedbackPlayer>(MakeFeedback("Group", &groupPlays));
    }
    // Links the gates both ways, so closing a partner must not come back and close the gate that
    // was passed. Each gate keeps its own delay.
    void Pair(float leftDelay, float rightDelay) {
        left->m_RelatedGates = {Platform::Ref<Gate>(right)};
        right->m_RelatedGates = {Platform::Ref<Gate>(left)};
        left->m_DestroyDelay = leftDelay;
        right->m_DestroyDelay = rightDelay;
    }
    // Closed means the trigger is off and the container is hidden; a gate with just one of the two
    // done does not count.
    static bool IsClosed(Gate& gate) { return !TriggerOf(gate)->enabled && !ContainerOf(gate)->ActiveSelf(); }

    GangSettings* gang = nullptr;
    Gate* left = nullptr;
    Gate* right = nullptr;
    int leftPlays = 0, rightPlays = 0, groupPlays = 0;
};

// A gate does what its label says to a gang once: the gang's other members pass without effect, a
// member of another gang counts again.
TEST_F(Gates, TheSameMemberAndTheSameGangCountOnceAnotherGangCountsAgain) {
    Platform::SphereCollider* first = MakeMember(*gang, "First");
    Platform::SphereCollider* second = MakeMember(*gang, "Second");
    Enter(*left, *first);
    Enter(*left, *first);
    EXPECT_EQ(leftPlays, 1);
    EXPECT_EQ(groupPlays, 1);
    // The question can be asked without a contact, and it gives the same answer that Enter acts
    // on.
    EXPECT_FALSE(left->IsValidInteraction(*first));
    EXPECT_FALSE(left->IsValidInteraction(*second)) << "the first member's gang has had the gate";
    Enter(*left, *second);
    EXPECT_EQ(leftPlays, 1);

    GangSettings* rival = MakeGang();
    Platform::SphereCollider* stranger = MakeMember(*rival, "Stranger");
    Enter(*left, *stranger);
    EXPECT_EQ(leftPlays, 2);
    EXPECT_EQ(groupPlays, 2);
    // One entry is kept per accepted contact: First and Stranger are listed, while Second was
    // refused and so left no trace.
    ASSERT_EQ(left->m_InteractedObjects.size(), 2u);
    EXPECT_EQ(left->m_InteractedObjects[0].Get(), first->GetGameObject());
    EXPECT_EQ(left->m_InteractedObjects[1].Get(), stranger->GetGameObject());
}

TEST_F(Gates, AColliderWithoutAGangCountsOncePerObject) {
    Platform::SphereCollider* a = MakeBystander("A", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    Platform::SphereCollider* b = MakeBystander("B", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    // With no gang to go by, the object itself is what is remembered: A counts once, B is new and
    // counts too, which makes two.
    Enter(*left, *a);
    Enter(*left, *a);
    Enter(*left, *b);
    EXPECT_EQ(leftPlays, 2);
}

TEST_F(Gates, ARejectedColliderIsNotRemembered) {
    Platform::SphereCollider* stranger = MakeBystander("Stranger", TrackTest::kMemberLayer, "Untagged");
    // The layer is right but the tag is not. Had the refusal been stored, the object would stay
    // refused even after its tag was put right.
    Enter(*left, *stranger);
    EXPECT_TRUE(left->m_InteractedObjects.empty());
    EXPECT_EQ(groupPlays, 0);
}

TEST_F(Gates, PassingOneGateOfAPairClosesThePartnerWithoutItsEffects) {
    Pair(0.0f, 0.0f);
    Enter(*left, *MakeMember(*gang));
    // The gate passed closes only when it is set to; its partner closes regardless.
    EXPECT_FALSE(IsClosed(*left));
    EXPECT_TRUE(IsClosed(*right));
    EXPECT_EQ(leftPlays, 1);
    EXPECT_EQ(rightPlays, 0);
}

TEST_F(Gates, ThePartnerUsesItsOwnDelayAndRefusesTheSameMemberMeanwhile) {
    // The left gate closes at once, while the right one waits 0.3 s, which is 15 frames of 0.02 s;
    // the 16 frames run at the end go just past that.
    Pair(0.0f, 0.3f);
    left->m_DestroyOnInteraction = true;
    Platform::SphereCollider* member = MakeMember(*gang, "First");
    Platform::SphereCollider* other = MakeMember(*gang, "Second");
    Enter(*left, *member);
    EXPECT_TRUE(IsClosed(*left));
    EXPECT_FALSE(IsClosed(*right));
    // The right gate is still open here, so what stops the member is the memory passed on from the
    // left gate, not a closed trigger.
    Enter(*right, *member);
    EXPECT_EQ(rightPlays, 0);
    // Nor does another member of the same gang get through the open partner while its delay runs.
    Enter(*right, *other);
    EXPECT_EQ(rightPlays, 0);
    host->RunFrames(16);
    EXPECT_TRUE(IsClosed(*right));
}

TEST_F(Gates, EveryGateOfAGroupRemembersTheMember) {
    Gate* third = MakeInteractable<Gate>("Third", {6, 0, 0});
    // The links go one way, from the left gate, and that is enough for both others to close and
    // remember. The empty last entry has to be skipped.
    left->m_RelatedGates = {Platform::Ref<Gate>(right), Platform::Ref<Gate>(third), {}};
    Platform::SphereCollider* member = MakeMember(*gang);
    Enter(*left, *member);
    EXPECT_FALSE(right->IsValidInteraction(*member));
    EXPECT_FALSE(third->IsValidInteraction(*member));
    EXPECT_TRUE(IsClosed(*third));
}

TEST_F(Gates, AMemberRunningThroughAndBackCountsOnce) {
    left->m_RelatedGates = {Platform::Ref<Gate>(right)};
    Platform::SphereCollider* member = MakeMember(*gang);
    member->GetTransform()->SetPosition({-2, 0, 3});
    // The member settles outside the gate first, so that moving in is registered as a new contact.
    host->RunFrames(2);
    // Steps of 0.25 are exact in binary, so the loop does reach -3 and the member leaves the
    // trigger. The left gate is not set to close, so it is still open for the way back.
    for (float z = 3.0f; z >= -3.0f; z -= 0.25f) {
        member->GetTransform()->SetPosition({-2, 0, z});
        host->RunFrames(1);
    }
    // Running back through it is a new contact, and still the same member.
    for (float z = -3.0f; z <= 3.0f; z += 0.25f) {
        member->GetTransform()->SetPosition({-2, 0, z});
        host->RunFrames(1);
    }
    EXPECT_EQ(leftPlays, 1);
    EXPECT_EQ(groupPlays, 1);
}

}  // namespace
