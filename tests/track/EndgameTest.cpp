/*
 * Checks the finish line that puts a gang into endgame mode and the run-out that saves and marks
 * the best distance, both in small worlds built by hand. The finish-line tests send contacts to
 * the trigger, or move a gang through it, then read the gang's flag and the list of feedbacks
 * played. The high-score tests enable a generator at z 100, place a gang, raise PlayEnd and read
 * the saved best and the markers. The best lives in the player's data, which generator, captions
 * and tests share. The generator has to run a frame before PlayEnd, because it takes its measuring
 * origin when it starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/EventManager.h"
#include "gang/CombatTestWorld.h"
#include "track/EndgameController.h"
#include "track/EndgameObstacleGenerator.h"
#include "track/HighScoreController.h"

namespace {

using CombatTest::CombatWorld;
using CombatTest::PlayLog;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

// --- Finish line ---------------------------------------------------------------------------------

class FinishLine : public CombatWorld {
protected:
    FinishLine() {
        Platform::GameObject* line = world->CreateObject("Finish Line");
        line->GetTransform()->SetPosition({0, 0, 100});
        // The object stays inactive until the collider, the controller and its feedback are in
        // place, so the controller is not enabled half set up.
        line->SetActive(false);
        auto* trigger = line->AddComponent<Platform::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {10, 4, 1};
        finish = line->AddComponent<EndgameController>();
        finish->FinishLineFeedbacks = MakeFeedback("Finish", &plays, line->GetTransform());
        line->SetActive(true);
    }

    // Delivers the trigger contact directly, without physics, so a test decides exactly which
    // collider crosses and in which order.
    void Cross(Platform::Collider& other) { world->SendTriggerEnter(*finish->GetGameObject(), other); }
    static Platform::Collider& ColliderOf(MemberSettings& member) {
        return *member.GetGameObject()->GetComponent<Platform::SphereCollider>();
    }

    EndgameController* finish = nullptr;
    PlayLog plays;
};

TEST_F(FinishLine, TheFirstMemberSwitchesTheGangIntoEndgameModeOnce) {
    GangSettings* gang = MakeGang({0, 0, 90});
    // MakeGang gives a gang that already has one member, so this adds the second, which crosses
    // after the line has been triggered.
    MembersOf(*gang)->AddMember(1);
    ASSERT_FALSE(gang->IsEndGame);
    Cross(ColliderOf(*gang->Members[0]));
    EXPECT_TRUE(gang->IsEndGame);
    EXPECT_TRUE(finish->IsTriggered());
    // Both a member not seen before and the first one again must leave the feedback at a single
    // play.
    Cross(ColliderOf(*gang->Members[1]));
    Cross(ColliderOf(*gang->Members[0]));
    EXPECT_EQ(plays.names, (std::vector<std::string>{"Finish"}));
}

TEST_F(FinishLine, ObjectsThatAreNotMembersAreIgnored) {
    GangSettings* gang = MakeGang({0, 0, 90});
    Platform::GameObject* crate = world->CreateObject("Crate");
    // A crate with a collider but no member settings must neither switch the gang nor use up the
    // line's single trigger.
    Cross(*crate->AddComponent<Platform::SphereCollider>());
    EXPECT_FALSE(finish->IsTriggered());
    EXPECT_FALSE(gang->IsEndGame);
    EXPECT_TRUE(plays.names.empty());
    Cross(ColliderOf(*gang->Members[0]));  // the line still waits for a member
    EXPECT_TRUE(gang->IsEndGame);
    EXPECT_EQ(plays.names.size(), 1u);
}

TEST_F(FinishLine, AGangRunningThroughTheLineCrossesIt) {
    GangSettings* gang = MakeGang({0, 0, 90});
    // The gang first stands still away from the line, which shows that the flag comes from the
    // crossing and not from being placed.
    Frames(2);
    EXPECT_FALSE(gang->IsEndGame);
    for (int i = 0; i < 30 && !gang->IsEndGame; ++i) {
        // The trigger is 1 deep around z 100, so it begins at 99.5. From 90 in steps of 0.5 the
        // gang's centre is there after 19 steps, and 30 steps would take it to 105, beyond the far
        // side.
        gang->GetTransform()->Translate({0, 0, 0.5f});
        Frames(1);
    }
    EXPECT_TRUE(gang->IsEndGame);
    EXPECT_EQ(plays.names.size(), 1u);
}

// --- High score ----------------------------------------------------------------------------------

class HighScore : public CombatWorld {
protected:
    // The run-out starts at (0, 0, 100) and runs along the engine's forward, -z; its markers carry a
    // caption.
    HighScore() {
        // The caption child carries both the label and its controller, and the path Marker/Caption
        // ties the controller to the label beside it. Registering here makes the template
        // available before MakeRunout looks it up.
        world->Templates().Register("CombatTestMarker",
                                    Platform::Json::parse(R"({"name": "Marker", "children": [
            {"name": "Caption", "components": [{"type": "TextLabel"},
                {"type": "HighScoreController", "HighScoreText": "Marker/Caption"}]}]})"));
    }

    // Builds the run-out inactive and assigns the marker template before activating it, because
    // enabling is what places the first marker. With withMarker false the reference stays empty.
    EndgameObstacleGenerator* MakeRunout(bool withMarker = true) {
        Platform::GameObject* object = world->CreateObject("Runout");
        object->GetTransform()->SetPosition({0, 0, 100});
        object->SetActive(false);
        generator = object->AddComponent<EndgameObstacleGenerator>();
        if (withMarker) {
            generator->HighScoreObject.name = "CombatTestMarker";
            generator->HighScoreObject.root =
                Platform::Ref<Platform::GameObject>(world->Templates().Get("CombatTestMarker"));
        }
        object->SetActive(true);
        Frames(1);  // started: the measuring origin is taken
        return generator;
    }

    // The run-out made here gets no children but markers, so its child list is the marker list,
    // oldest first.
    std::vector<Platform::Transform*> Markers() const {
        std::vector<Platform::Transform*> markers;
        Platform::Transform* root = generator->GetTransform();
        for (size_t i = 0; i < root->ChildCount(); ++i)
            markers.push_back(root->GetChild(i));
        return markers;
    }
    static std::string CaptionOf(Platform::Transform& marker) {
        return marker.GetGameObject()->GetComponentInChildren<Platform::TextLabel>()->text;
    }

    void EndPlay() { EventManager::TriggerEvent("PlayEnd", EventParams{}); }
    float Best() const { return player->m_Data.HighScore; }

    EndgameObstacleGenerator* generator = nullptr;
};

TEST_F(HighScore, ThePreviousBestIsMarkedWhenTheRunoutIsEnabled) {
    MakeRunout();
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 1u);
    // Marking the old best puts the marker 10 units to the side and the saved distance down -z,
    // here 0, at double size. A newly set best is marked differently, at the gang's side and at
    // normal size.
    EXPECT_EQ(markers[0]->LocalPosition(), glm::vec3(-10, 0, 0));
    EXPECT_EQ(markers[0]->LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(CaptionOf(*markers[0]), "0.0ft");
}

TEST_F(HighScore, EachEnablingMarksTheSavedBestAgain) {
    player->m_Data.HighScore = 7.0f;
    MakeRunout();
    // Enabling again adds a marker and leaves the earlier one, so there are two alike. The saved
    // best of 7 puts both at local z -7.
    generator->SetEnabled(false);
    generator->SetEnabled(true);
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    for (Platform::Transform* marker : markers) {
        EXPECT_EQ(marker->LocalPosition(), glm::vec3(-10, 0, -7));
        EXPECT_EQ(CaptionOf(*marker), "70.0ft");
    }
}

TEST_F(HighScore, ABetterRunIsSavedAndMarkedAtTheGangsSide) {
    player->m_Data.HighScore = 10.0f;
    MakeRunout();
    GangSettings* gang = MakeGang({1.5f, 0, 87.66f});
    EndPlay();
    // The offsets are 1.5 sideways and 12.34 forward, so the distance is the root of 2.25 +
    // 152.28, about 12.43, which is more than the saved 10.
    const float expected = glm::distance(glm::vec3(1.5f, 0, 87.66f), glm::vec3(0, 0, 100));
    EXPECT_FLOAT_EQ(Best(), expected);
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    // The marker takes the gang's x, but its z is the whole distance, -12.43, and not the forward
    // offset of -12.34.
    EXPECT_EQ(markers[1]->LocalPosition(), glm::vec3(1.5f, 0, -expected));
    EXPECT_EQ(markers[1]->LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(CaptionOf(*markers[1]), "124.3ft");  // the caption made after the save shows the new best
    (void)gang;
}

TEST_F(HighScore, DistanceCountsSidewaysAndUpwardsOffsetsToo) {
    MakeRunout();
    MakeGang({3, 0, 96});  // 4 forward, 3 sideways: 5 units from where the run-out starts
    EndPlay();
    EXPECT_FLOAT_EQ(Best(), 5.0f);
}

TEST_F(HighScore, OnlyARunBeyondTheBestCounts) {
    player->m_Data.HighScore = 5.0f;
    MakeRunout();
    GangSettings* gang = MakeGang({0, 0, 95});
    EndPlay();  // exactly the saved best
    EXPECT_FLOAT_EQ(Best(), 5.0f);
    EXPECT_EQ(Markers().size(), 1u);
    // 100 - 94.9 is 5.1, just over the saved 5. An equal distance did not count above, so the
    // comparison has to be strict.
    gang->GetTransform()->SetPosition({0, 0, 94.9f});
    EndPlay();
    EXPECT_NEAR(Best(), 5.1f, 1e-4f);
    ASSERT_EQ(Markers().size(), 2u);
    EXPECT_NEAR(Markers()[1]->Position().z, 94.9f, 1e-4f);  // it marks where the gang stopped
    gang->GetTransform()->SetPosition({0, 0, 98});
    EndPlay();  // shorter
    EXPECT_NEAR(Best(), 5.1f, 1e-4f);
    EXPECT_EQ(Markers().size(), 2u);
}

TEST_F(HighScore, NothingIsRecordedWithoutAGangInTheRunout) {
    MakeRunout();
    EndPlay();                                   // no gang at all
    // This gang is about 5.39 units from the origin, the root of 4 + 25, yet must not score: being
    // past the start along -z is a condition of its own, besides the distance.
    GangSettings* gang = MakeGang({2, 5, 100});  // never got past the start line
    EndPlay();
    // At z 140 the gang is 40 units on the wrong side of the start, which must not count as a
    // distance of 40.
    gang->GetTransform()->SetPosition({0, 0, 140});
    EndPlay();
    EXPECT_EQ(Best(), 0.0f);
    // The one marker is the one placed on enabling.
    EXPECT_EQ(Markers().size(), 1u);
}

TEST_F(HighScore, ADisabledRunoutDoesNotListen) {
    MakeRunout();
    MakeGang({0, 0, 70});
    generator->SetEnabled(false);
    EndPlay();
    EXPECT_EQ(Best(), 0.0f);
    // The run of 30 units counts once the run-out listens again, measured from the same start as
    // before.
    generator->SetEnabled(true);
    EndPlay();
    EXPECT_FLOAT_EQ(Best(), 30.0f);
}

TEST_F(HighScore, WithoutAMarkerTemplateTheBestIsStillKept) {
    // With no template there is nothing to instantiate, on enabling or after a new best, but
    // saving must not depend on that.
    MakeRunout(false);
    MakeGang({0, 0, 80});
    EndPlay();
    EXPECT_FLOAT_EQ(Best(), 20.0f);
    EXPECT_TRUE(Markers().empty());
}

struct CaptionCase {
    float best;
    const char* text;
};

// One label is reused for every case, so SetHighScore has to read the saved best afresh on each
// call. 12.34 becomes 123.4ft, and 0.01 is the smallest step that shows, as 0.1ft.
TEST_F(HighScore, CaptionShowsTenthsWithOneDecimal) {
    const CaptionCase cases[] = {
        {0.0f, "0.0ft"}, {7.0f, "70.0ft"}, {12.34f, "123.4ft"}, {0.01f, "0.1ft"}, {1234.5f, "12345.0ft"}};
    Platform::GameObject* object = world->CreateObject("Caption");
    auto* label = object->AddComponent<Platform::TextLabel>();
    auto* caption = object->AddComponent<HighScoreController>();
    caption->HighScoreText = label;
    for (const CaptionCase& c : cases) {
        player->m_Data.HighScore = c.best;
        caption->SetHighScore();
        EXPECT_EQ(label->text, c.text) << c.best;
    }
}

}  // namespace
