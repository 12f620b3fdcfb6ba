/*
 * Checks the behaviour shared by objects on the track that react to contact, using an Obstacle as
 * the example. A contact is first filtered by layer and tag; an accepted one plays the feedback
 * and, if the object is set to, closes it at once or after a delay. Closing switches off the
 * listed colliders and hides the container but keeps the object. Most tests call Enter directly,
 * while the last one lets physics make the contacts.
 */
#include <string>

#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "support/LogCapture.h"
#include "track/Obstacle.h"

using Corvane::RunnerGenerator::Obstacle;

namespace {

class Interactables : public TrackTest::TrackWorld {
protected:
    Interactables() {
        obstacle = MakeInteractable<Obstacle>("Obstacle");
        obstacle->m_InteractionFeedback =
            Platform::Ref<Platform::FeedbackPlayer>(MakeFeedback("Hit", &plays));
    }
    // IsOpen and IsClosed each require the trigger and the container to agree. An object that is
    // only half closed fails both, so a test cannot pass on one of the two.
    bool IsOpen() const { return TriggerOf(*obstacle)->enabled && ContainerOf(*obstacle)->ActiveSelf(); }
    bool IsClosed() const { return !TriggerOf(*obstacle)->enabled && !ContainerOf(*obstacle)->ActiveSelf(); }

    Obstacle* obstacle = nullptr;
    int plays = 0;
};

// The mask holds one bit per layer, while layer is a plain index: 1 << 8 is 256 and lets layer 8
// through, and a mask of 1 lets layer 0 through.
struct FilterCase {
    const char* name;
    int32_t mask;
    int32_t layer;
    const char* tag;
    bool accepted;
};

class InteractableFilter : public Interactables, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InteractableFilter, NeedsBothALayerOfTheMaskAndAListedTag) {
    const FilterCase& c = GetParam();
    obstacle->m_InteractionLayers = c.mask;
    // One of the listed tags is enough, and its place in the list does not matter.
    obstacle->m_InteractionTags = {"Enemy", "Player"};
    Platform::SphereCollider* other = MakeBystander("Other", c.layer, c.tag);
    EXPECT_EQ(obstacle->IsValidInteraction(*other), c.accepted);
    // The real contact has to follow the same verdict as the question above, so the filter is
    // tested both by itself and in use.
    Enter(*obstacle, *other);
    EXPECT_EQ(plays, c.accepted ? 1 : 0);
}

// Each row changes one thing, so a failure points at one part of the filter. A mask of -1 has all
// 32 bits set, yet layer 31 must be refused while 30 passes. The last argument turns the case name
// into the test's name, which is why names use underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Track, InteractableFilter,
    ::testing::Values(FilterCase{"layer_and_tag_listed", 1 << 8, 8, "Player", true},
                      FilterCase{"second_listed_tag", 1 << 8, 8, "Enemy", true},
                      FilterCase{"default_layer", 1, 0, "Player", true},
                      FilterCase{"listed_layer_unlisted_tag", 1 << 8, 8, "Untagged", false},
                      FilterCase{"unlisted_layer_listed_tag", 1 << 8, 9, "Player", false},
                      FilterCase{"tag_differs_in_case", 1 << 8, 8, "player", false},
                      FilterCase{"empty_mask", 0, 8, "Player", false},
                      FilterCase{"every_layer_but_31", -1, 30, "Player", true},
                      FilterCase{"layer_31_never_passes", -1, 31, "Player", false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(Interactables, AnObjectWithNoTagsListedAcceptsNothing) {
    // An empty list means that no tag is accepted, not that the tag is ignored; the layer here
    // would pass.
    obstacle->m_InteractionTags.clear();
    EXPECT_FALSE(obstacle->IsValidInteraction(*MakeBystander("Other", TrackTest::kMemberLayer, "Player")));
}

TEST_F(Interactables, WithoutDestroyOnInteractionItStaysOpenAndPlaysEveryTime) {
    Platform::SphereCollider* other = MakeBystander("Other", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    Enter(*obstacle, *other);
    Enter(*obstacle, *other);
    EXPECT_EQ(plays, 2);
    host->RunFrames(5);
    EXPECT_TRUE(IsOpen());
}

TEST_F(Interactables, ADelayOfZeroOrLessClosesWithinTheSameCall) {
    // A negative delay must act like zero: no frame runs between the contact and the check.
    for (float delay : {0.0f, -1.0f}) {
        obstacle->m_DestroyOnInteraction = true;
        obstacle->m_DestroyDelay = delay;
        // The round before left the obstacle closed, so its collider and container are switched on
        // again before the next delay is tried.
        obstacle->ToggleColliders(true);
        ContainerOf(*obstacle)->SetActive(true);
        Enter(*obstacle, *MakeBystander("Other", TrackTest::kMemberLayer, TrackTest::kMemberTag));
        EXPECT_TRUE(IsClosed()) << "delay " << delay;
        // Closing hides and switches off; the object itself stays with the level.
        EXPECT_TRUE(obstacle->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(obstacle->IsAlive());
    }
}

TEST_F(Interactables, APositiveDelayKeepsItOpenAndAcceptingUntilItRunsOut) {
    obstacle->m_DestroyOnInteraction = true;
    // 0.5 s is 25 frames of 0.02 s. The first contact's close falls due in frame 25 and the
    // second's, made after 10 frames, in frame 35.
    obstacle->m_DestroyDelay = 0.5f;
    Enter(*obstacle, *MakeBystander("First", TrackTest::kMemberLayer, TrackTest::kMemberTag));
    EXPECT_TRUE(IsOpen());
    host->RunFrames(10);  // 0.2 s
    EXPECT_TRUE(IsOpen());
    Enter(*obstacle, *MakeBystander("Second", TrackTest::kMemberLayer, TrackTest::kMemberTag));
    EXPECT_EQ(plays, 2);
    host->RunFrames(17);  // 0.54 s after the first contact
    EXPECT_TRUE(IsClosed());
    // This brings the total to 47 frames, past the second close. It must leave the object closed,
    // and not toggle it open again.
    host->RunFrames(20);  // the second contact's own closing finds it closed already
    EXPECT_TRUE(IsClosed());
}

TEST_F(Interactables, ADelayedCloseOfAnObjectDestroyedMeanwhileDoesNothing) {
    obstacle->m_DestroyOnInteraction = true;
    obstacle->m_DestroyDelay = 0.1f;
    Enter(*obstacle, *MakeBystander("Other", TrackTest::kMemberLayer, TrackTest::kMemberTag));
    // The handle is taken while the obstacle lives and tests false once it is destroyed, so it can
    // be asked safely where the plain pointer could not.
    const Platform::Ref<Obstacle> handle(obstacle);
    TestSupport::LogCapture log;
    world->Destroy(obstacle->GetGameObject());
    // The delay of 0.1 s is 5 frames, so ten run past the moment when the close would have
    // happened.
    host->RunFrames(10);  // past the delay: the close finds nothing to close
    EXPECT_FALSE(handle);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(log.Count(Platform::LogKind::Error), 0u);
    EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0u);
}

TEST_F(Interactables, ToggleCollidersSwitchesEveryListedColliderAndNothingElse) {
    auto* second = obstacle->GetGameObject()->AddComponent<Platform::SphereCollider>();
    // A collider on the same object that is not in m_Colliders must keep its state: the list
    // decides, not what the object carries.
    auto* unlisted = obstacle->GetGameObject()->AddComponent<Platform::SphereCollider>();
    obstacle->m_Colliders.push_back(Platform::Ref<Platform::Collider>(second));
    obstacle->m_Colliders.push_back({});  // an empty slot is skipped
    obstacle->ToggleColliders(false);
    EXPECT_FALSE(TriggerOf(*obstacle)->enabled);
    EXPECT_FALSE(second->enabled);
    EXPECT_TRUE(unlisted->enabled);
    obstacle->ToggleColliders(true);
    EXPECT_TRUE(TriggerOf(*obstacle)->enabled);
    EXPECT_TRUE(second->enabled);
}

TEST_F(Interactables, TheTriggerFilterRunsOnRealContacts) {
    obstacle->m_DestroyOnInteraction = true;
    // The intruder has the right tag but sits on layer 9, which the mask leaves out, so only the
    // layer can be what refuses it.
    Platform::SphereCollider* intruder = MakeBystander("Intruder", 9, TrackTest::kMemberTag);
    Platform::SphereCollider* member =
        MakeBystander("Member", TrackTest::kMemberLayer, TrackTest::kMemberTag);
    // The intruder is moved into the trigger and physics reports the contact. It must have no
    // effect, so that the single play counted below can come only from the member.
    intruder->GetTransform()->SetPosition({0, 0, 0.2f});
    host->RunFrames(2);
    EXPECT_TRUE(IsOpen());
    member->GetTransform()->SetPosition({0, 0, -0.2f});
    host->RunFrames(2);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(IsClosed());
}

}  // namespace
