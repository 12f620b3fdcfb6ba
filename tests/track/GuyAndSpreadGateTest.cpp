/*
 * Checks the gate that adds or removes a gang member and the gate that switches a gang to spread
 * fire. Contacts are sent through Enter, and the results are read from the gang's member list, the
 * member objects below it, the value popup and the log. Both gates act on the gang of the member
 * that enters, so a collider without a member changes nothing. The member list can change during a
 * contact, so tests that send a whole gang through first copy the colliders.
 */
#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "support/LogCapture.h"
#include "track/GuyGate.h"
#include "track/SpreadGate.h"

namespace {

class GuyGates : public TrackTest::TrackWorld {
protected:
    GuyGates() {
        gang = MakeGang(true);
        controller = gang->GetComponent<GangMemberController>();
        gate = MakeInteractable<GuyGate>("Guy Gate");
    }
    // Members made by the controller sit under the gang (no layout in this world).
    size_t MemberObjects() const {
        return gang->GetGameObject()->GetComponentsInChildren<MemberSettings>().size();
    }
    // Gives the first member found below the gang. Adding members leaves that choice unchanged,
    // which the repeated contact in the first test relies on.
    Platform::Collider* AnyMember() const {
        return gang->GetGameObject()
            ->GetComponentInChildren<MemberSettings>()
            ->GetComponent<Platform::Collider>();
    }

    GangSettings* gang = nullptr;
    GangMemberController* controller = nullptr;
    GuyGate* gate = nullptr;
};

TEST_F(GuyGates, AnIncreaseGateAddsOneMemberPerAcceptedMember) {
    ASSERT_EQ(MemberObjects(), 1u);
    TestSupport::LogCapture log;
    Enter(*gate, *AnyMember());
    EXPECT_EQ(MemberObjects(), 2u);
    // The log line marks that the gate acted; the test with a collider that has no member looks
    // for its absence.
    EXPECT_TRUE(log.Contains("Increase or Decrease"));
    Enter(*gate, *AnyMember());  // the same first member again
    EXPECT_EQ(MemberObjects(), 2u);
}

// "+1" is one member for the gang, not one for every member that runs through the gate.
TEST_F(GuyGates, AWholeGangThroughAnIncreaseGateGainsOneMemberAndSeesPlusOne) {
    GangValuePopup* popup = AddValuePopup(*gang);
    controller->AddMember(9);
    host->RunFrames(2);
    ASSERT_EQ(gang->Members.size(), 10u);
    // The colliders are copied first because the gate adds to Members while they pass, and a
    // vector that grows during a loop over it invalidates the loop's iterators.
    std::vector<Platform::Collider*> passing;
    for (const auto& member : gang->Members)
        passing.push_back(member->GetComponent<Platform::Collider>());
    for (Platform::Collider* member : passing)
        Enter(*gate, *member);
    host->RunFrames(2);
    // Ten members pass and the gang has 11, not 20: the first one uses up the gate for the whole
    // gang. The popup shows a single +1 to match.
    EXPECT_EQ(gang->Members.size(), 11u);
    EXPECT_EQ(popup->ShownTexts(), (std::vector<std::string>{"+1"}));
}

TEST_F(GuyGates, AWholeGangThroughADecreaseGateLosesOneMemberAndSeesMinusOne) {
    GangValuePopup* popup = AddValuePopup(*gang);
    gate->GateType = GateType::Decrease;
    controller->AddMember(4);
    host->RunFrames(2);
    std::vector<Platform::Collider*> passing;
    for (const auto& member : gang->Members)
        passing.push_back(member->GetComponent<Platform::Collider>());
    // A decrease gate removes a member while the others are still passing, so each copied collider
    // is checked again before it is used. Five members become four.
    for (Platform::Collider* member : passing)
        if (member && member->IsAlive()) Enter(*gate, *member);
    host->RunFrames(2);
    EXPECT_EQ(gang->Members.size(), 4u);
    EXPECT_EQ(popup->ShownTexts(), (std::vector<std::string>{"-1"}));
}

TEST_F(GuyGates, ADecreaseGateRemovesTheLastMember) {
    controller->AddMember(2);
    host->RunFrames(2);
    ASSERT_EQ(gang->Members.size(), 3u);
    // The pointer is taken before the contact, because afterwards the removed member can no longer
    // be reached through the list.
    MemberSettings* last = gang->Members.back().Get();
    gate->GateType = GateType::Decrease;
    // The first member enters but the last one is removed, so the member touching the gate is not
    // the one it costs.
    Enter(*gate, *gang->Members.front()->GetComponent<Platform::Collider>());
    EXPECT_EQ(gang->Members.size(), 2u);
    EXPECT_FALSE(last->IsAlive());
}

TEST_F(GuyGates, AColliderWithoutAMemberIsIgnoredButStillCountsForTheGate) {
    TestSupport::LogCapture log;
    Platform::SphereCollider* prop = MakeBystander("Prop", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    Enter(*gate, *prop);
    EXPECT_EQ(MemberObjects(), 1u);
    EXPECT_FALSE(log.Contains("Increase or Decrease"));
    // The prop has an accepted layer and tag, so the gate remembers it although it had no effect,
    // and refuses it the next time.
    EXPECT_FALSE(gate->IsValidInteraction(*prop));
}

class SpreadGates : public TrackTest::TrackWorld {};

TEST_F(SpreadGates, AMemberSwitchesItsGangToSpreadFire) {
    GangSettings* gang = MakeGang();
    auto* gate = MakeInteractable<SpreadGate>("Spread Gate");
    // The prop passes the layer and tag filter but belongs to no gang, so the switch must depend
    // on the member and not on the contact alone.
    Platform::SphereCollider* prop = MakeBystander("Prop", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    Enter(*gate, *prop);
    EXPECT_FALSE(gang->IsSpread);
    Enter(*gate, *MakeMember(*gang));
    EXPECT_TRUE(gang->IsSpread);
}

}  // namespace
