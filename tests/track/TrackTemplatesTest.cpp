/*
 * Loads the real track and money templates from the content folder and checks both their stored
 * settings and their behaviour in play. The load tests place each template with a log capture
 * already running, then compare components, links and labels. The play tests put members into a
 * trigger or start the money flight, then advance the host in 0.02 s frames before reading the
 * result, so each wait is a frame count that has to match the timing of the effect.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/feedback/PositionEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "track/Collectible.h"
#include "track/Collectible_Hat.h"
#include "track/GuyGate.h"
#include "track/MoneyThrowingController.h"
#include "track/NumericGate.h"
#include "track/Obstacle.h"
#include "track/SpreadGate.h"
#include "ui/CanvasSpace.h"
#include "ui/CurrencyBar.h"
#include "ui/MoneyUIController.h"

using Corvane::RunnerGenerator::Collectible;
using Corvane::RunnerGenerator::Gate;
using Corvane::RunnerGenerator::NumericGate;

namespace {

class TrackTemplates : public TrackTest::TrackWorld {
protected:
    TrackTemplates() { world->SetContentRoot(GR_CONTENT_DIR); }

    // A missing template records a failure and yields null, since a gtest ASSERT cannot be used in
    // a function that returns a value. Callers therefore assert on the result before they use it.
    Platform::GameObject* Place(const std::string& name, const glm::vec3& position = {0, 0, 0}) {
        const Platform::GameObject* source = world->Templates().Get(name);
        EXPECT_NE(source, nullptr) << name;
        if (!source) return nullptr;
        return world->Instantiate(*source, position, glm::quat(1, 0, 0, 0));
    }
    // A member as the gang's template makes it, tagged and layered the way the track templates expect.
    Platform::SphereCollider* Member(GangSettings& gang) {
        Platform::SphereCollider* collider = MakeMember(gang);
        // Replaces the layer 8 that MakeMember assigns; the "Player" tag it sets stays. The gates
        // here keep the layer mask stored in their template, unlike those from MakeInteractable,
        // which accept layer 8.
        collider->GetGameObject()->SetLayer(0);
        return collider;
    }
};

struct NumericTemplate {
    const char* name;
    const char* gateType;
    NumericGate::Operation operation;
};

class NumericGateTemplates : public TrackTemplates, public ::testing::WithParamInterface<NumericTemplate> {};

TEST_P(NumericGateTemplates, LoadCleanlyAndShowWhatTheyDo) {
    const NumericTemplate& c = GetParam();
    // Has to exist before Place, or messages logged while the template loads would be missed.
    TestSupport::LogCapture log;
    Platform::GameObject* object = Place(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0u);
    auto* gate = object->GetComponent<NumericGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_GateType, c.gateType);
    EXPECT_EQ(gate->m_Operation, c.operation);
    EXPECT_GT(gate->m_Value, 0.0f);
    // The label pointers are dereferenced below, so a broken link must stop the test here.
    ASSERT_TRUE(gate->m_TypeText && gate->m_NumericText);
    ASSERT_EQ(gate->m_Colliders.size(), 1u);
    EXPECT_TRUE(gate->m_Container);
    EXPECT_TRUE(gate->m_InteractionFeedback);
    // The stored labels are what the validation hook would write for these settings.
    const std::string typeText = gate->m_TypeText->text;
    const std::string numericText = gate->m_NumericText->text;
    // The texts were copied first because this call may rewrite both labels in place; a stored
    // label that is out of date then shows up as a difference.
    gate->OnValidate();
    EXPECT_EQ(gate->m_TypeText->text, typeText);
    EXPECT_EQ(gate->m_NumericText->text, numericText);
}

// Each row becomes its own test, named after its template, so a failure points at the content
// file. The names must stay unique and free of punctuation, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Track, NumericGateTemplates,
    ::testing::Values(NumericTemplate{"PowerGateAdd", "Power", NumericGate::Operation::Add},
                      NumericTemplate{"PowerGateSubtract", "Power", NumericGate::Operation::Subtract},
                      NumericTemplate{"PowerGateMultiply", "Power", NumericGate::Operation::Multiply},
                      NumericTemplate{"PowerGateDivide", "Power", NumericGate::Operation::Divide},
                      NumericTemplate{"FireRateGateAdd", "Fire Rate", NumericGate::Operation::Add},
                      NumericTemplate{"FireRateGateSubtract", "Fire Rate", NumericGate::Operation::Subtract},
                      NumericTemplate{"FireRateGateMultiply", "Fire Rate", NumericGate::Operation::Multiply},
                      NumericTemplate{"FireRateGateDivide", "Fire Rate", NumericGate::Operation::Divide}),
    [](const ::testing::TestParamInfo<NumericTemplate>& info) { return std::string(info.param.name); });

TEST_F(TrackTemplates, TheOtherTemplatesLoadCleanlyWithTheirBehaviours) {
    TestSupport::LogCapture log;
    Platform::GameObject* up = Place("GuyGateUp");
    Platform::GameObject* down = Place("GuyGateDown");
    Platform::GameObject* spread = Place("SpreadGate");
    Platform::GameObject* money = Place("Money");
    Platform::GameObject* thrower = Place("MoneyThrower");
    Platform::GameObject* hat = Place("Hat");
    EXPECT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0u);
    ASSERT_TRUE(up && down && spread && money && thrower && hat);
    EXPECT_EQ(up->GetComponent<GuyGate>()->GateType, GateType::Increase);
    EXPECT_EQ(down->GetComponent<GuyGate>()->GateType, GateType::Decrease);
    EXPECT_NE(spread->GetComponent<SpreadGate>(), nullptr);
    auto* piece = money->GetComponent<Collectible>();
    ASSERT_NE(piece, nullptr);
    // A piece starts out uncollectable; the thrower test below finds its pieces collectable once
    // they have been thrown.
    EXPECT_FALSE(piece->CanCollect);
    EXPECT_EQ(piece->BaseIncome, 5);
    // Both players must carry an effect under the exact label "Position"; renaming it in the
    // content fails here.
    for (Platform::FeedbackPlayer* list : {piece->RandomPositionFeedbacks.Get(), piece->FlyFeedbacks.Get()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_NE(list->FindEffect<Platform::PositionEffect>("Position"), nullptr);
    }
    // This player's effect is checked by index instead of label, so the position effect has to
    // stay first in its list.
    ASSERT_TRUE(piece->EndGameFallFeedbacks);
    EXPECT_NE(dynamic_cast<Platform::PositionEffect*>(piece->EndGameFallFeedbacks->GetEffect(0)), nullptr);
    EXPECT_NE(thrower->GetComponent<MoneyThrowingController>()->CollectableMoney.Get(), nullptr);
    EXPECT_NE(hat->GetComponent<Corvane::RunnerGenerator::Collectible_Hat>(), nullptr);
}

TEST_F(TrackTemplates, AGatePairClosesItsOtherHalfAndAppliesOnce) {
    GangSettings* gang = MakeGang();
    gang->LocalMemberPower = 100;
    Platform::GameObject* pair = Place("GatePair", {0, 0, 40});
    ASSERT_NE(pair, nullptr);
    auto* left = pair->GetTransform()->Find("Left")->GetGameObject()->GetComponent<NumericGate>();
    auto* right = pair->GetTransform()->Find("Right")->GetGameObject()->GetComponent<NumericGate>();
    ASSERT_TRUE(left && right);
    // The links must run both ways, so that whichever half is entered can close the other.
    ASSERT_EQ(left->m_RelatedGates.size(), 1u);
    EXPECT_EQ(left->m_RelatedGates[0].Get(), right);
    EXPECT_EQ(right->m_RelatedGates[0].Get(), left);
    EXPECT_LT(left->GetTransform()->Position().x, -2.0f);
    EXPECT_GT(right->GetTransform()->Position().x, 2.0f);

    // Two members run through the left half, one after the other.
    Platform::SphereCollider* first = Member(*gang);
    Platform::SphereCollider* second = Member(*gang);
    first->GetTransform()->SetPosition({-2.25f, 0.5f, 43});
    second->GetTransform()->SetPosition({-2.25f, 0.5f, 44});
    // Lets frames pass with both members still in front of the gate, so that the run begins from
    // outside the trigger.
    host->RunFrames(2);
    // Members run toward lower z. The first goes from 43 to 36.25 in 28 frames and reaches the
    // gate's z of 40 on the 13th; the second is one unit behind and gets there four frames later.
    // A step of 0.25 is less than the 0.6 diameter of a member, so none can skip past the gate
    // between frames.
    for (float z = 43.0f; z > 36.0f; z -= 0.25f) {
        first->GetTransform()->SetPosition({-2.25f, 0.5f, z});
        second->GetTransform()->SetPosition({-2.25f, 0.5f, z + 1.0f});
        host->RunFrames(1);
    }
    // One application only: had the second member counted too, the power would be 100 plus twice
    // the value.
    EXPECT_EQ(gang->LocalMemberPower, 100 + static_cast<int32_t>(left->m_Value));
    // The untouched right half loses its collider and its graphics as well, so the pair grants one
    // choice.
    EXPECT_FALSE(right->m_Colliders[0]->enabled);
    EXPECT_FALSE(right->m_Container->ActiveSelf());
    EXPECT_FALSE(left->m_Container->ActiveSelf());
}

TEST_F(TrackTemplates, TheMoneyThrowerThrowsFivePiecesWhenTheGangReachesIt) {
    GangSettings* gang = MakeGang();
    Platform::GameObject* thrower = Place("MoneyThrower", {0, 0, 30});
    ASSERT_NE(thrower, nullptr);
    Platform::SphereCollider* member = Member(*gang);
    member->GetTransform()->SetPosition({0, 0.5f, 32});
    host->RunFrames(2);
    member->GetTransform()->SetPosition({0, 0.5f, 30});
    // At 0.02 s a frame this is 1.2 s. With the first throw at once, the fifth leaves at 0.32 s
    // and lands at 0.92 s, which leaves some slack.
    host->RunFrames(60);  // the last of five throws, 0.08 s apart, lands 0.6 s after it leaves
    size_t pieces = 0;
    for (Collectible* piece : world->FindObjectsOfType<Collectible>()) {
        ++pieces;
        EXPECT_TRUE(piece->CanCollect);
        const glm::vec3 p = piece->GetTransform()->Position();
        EXPECT_LE(std::abs(p.x), 3.0f);
        // The landing area is centred 12 units further down the track than the thrower, 30 - 12 =
        // 18, and reaches 3 units to each side.
        EXPECT_LE(std::abs(p.z - 18.0f), 3.0f);
    }
    EXPECT_EQ(pieces, 5u);
}

TEST_F(TrackTemplates, TheMoneyInterfaceFliesItsImagesIntoTheHudCoinBar) {
    Platform::GameObject* canvas = world->CreateObject("HUD");
    canvas->AddComponent<Platform::Canvas>();
    Platform::GameObject* coins = world->CreateObject("CoinBar", canvas->GetTransform());
    auto* coinsRect = coins->AddComponent<Platform::RectTransform>();
    coinsRect->anchorMin = coinsRect->anchorMax = {0.5f, 1.0f};
    coinsRect->anchoredPosition = {0, -120};
    coins->AddComponent<Corvane::UI::CurrencyBar>()->m_DataType =
        Corvane::Data::Local::PlayerDataType::TempData;
    // Starts after the hand-made HUD is built, so the count covers just the loading of the money
    // interface.
    TestSupport::LogCapture log;
    const Platform::GameObject* source = world->Templates().Get("MoneyUI");
    ASSERT_NE(source, nullptr);
    Platform::GameObject* moneyUi = world->Instantiate(*source, canvas->GetTransform());
    EXPECT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0u);
    auto* controller = moneyUi->GetComponentInChildren<MoneyUIController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(MoneyUIController::Instance(), controller);

    controller->CreateMoney();
    // After 0.12 s the first image must already exist under the interface root.
    host->RunFrames(6);
    Platform::Transform* image = moneyUi->GetTransform()->Find("MoneyImage");
    ASSERT_NE(image, nullptr);
    // Brings the total to 0.72 s, when the image has arrived at the bar but has not yet been
    // removed.
    host->RunFrames(30);
    Platform::UiRect bar, drawn;
    ASSERT_TRUE(Corvane::UI::CanvasSpace::RectOf(*coins, bar));
    ASSERT_TRUE(Corvane::UI::CanvasSpace::RectOf(*image->GetGameObject(), drawn));
    // Compares the laid-out rectangles, not the transforms, so it checks where the image is drawn
    // relative to the bar.
    EXPECT_LT(glm::length(drawn.Center() - bar.Center()), 0.5f);
    host->RunFrames(10);
    // Looked up by name again because the earlier pointer may refer to a destroyed object by now,
    // 0.92 s after the start.
    EXPECT_EQ(moneyUi->GetTransform()->Find("MoneyImage"), nullptr);
}

}  // namespace
