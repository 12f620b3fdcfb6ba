/*
 * Checks gates that change a gang's power or fire rate when a member enters, and the texts they
 * show. The fixture gives the gang 10 of each value and builds a gate with two label children. Two
 * parameterized suites run tables of operations and label formats through it. The remaining tests
 * cover the validation hook, colliders without a member, pop-ups, and pairs of gates that list
 * each other as related so that a gang gets only one of them.
 */
#include <string>

#include <gtest/gtest.h>

#include "TrackTestWorld.h"
#include "platform/TextLabel.h"
#include "track/NumericGate.h"

using Corvane::RunnerGenerator::NumericGate;
using Op = Corvane::RunnerGenerator::NumericGate::Operation;

namespace {

class NumericGates : public TrackTest::TrackWorld {
protected:
    NumericGates() {
        gang = MakeGang();
        // Both values start at 10, so each case shows the value that changed as well as the one
        // that had to stay.
        gang->LocalMemberPower = 10;
        gang->LocalMemberFireRate = 10;
        gate = MakeInteractable<NumericGate>("Gate");
        Platform::GameObject* type = world->CreateObject("Type", gate->GetTransform());
        Platform::GameObject* numeric = world->CreateObject("Numeric", gate->GetTransform());
        typeText = type->AddComponent<Platform::TextLabel>();
        numericText = numeric->AddComponent<Platform::TextLabel>();
        gate->m_TypeText = Platform::Ref<Platform::TextLabel>(typeText);
        gate->m_NumericText = Platform::Ref<Platform::TextLabel>(numericText);
    }

    GangSettings* gang = nullptr;
    NumericGate* gate = nullptr;
    Platform::TextLabel* typeText = nullptr;
    Platform::TextLabel* numericText = nullptr;
};

// One row of the operation table. The operation is a plain integer so that rows can also hold
// values outside the enum's four.
struct OperationCase {
    const char* name;
    int32_t operation;
    const char* gateType;
    float value;
    int32_t power;     // LocalMemberPower afterwards (from 10)
    int32_t fireRate;  // LocalMemberFireRate afterwards (from 10)
};

class NumericGateOperations : public NumericGates, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(NumericGateOperations, ChangeTheNamedGangValueByTheRoundedUpOperand) {
    const OperationCase& c = GetParam();
    gate->m_Operation = static_cast<Op>(c.operation);
    gate->m_GateType = c.gateType;
    gate->m_Value = c.value;
    // One entry of a newly made member is enough to apply the gate to the whole gang's values.
    Enter(*gate, *MakeMember(*gang));
    EXPECT_EQ(gang->LocalMemberPower, c.power);
    EXPECT_EQ(gang->LocalMemberFireRate, c.fireRate);
}

// The operand is rounded up before it is used, towards positive infinity: 1.2 becomes 2 and gives
// 12, while -1.5 becomes -1 and gives 9. Subtracting 2.1 takes 3, and dividing by 1.5 divides by
// 2. Division drops the remainder, so 10 / 3 is 3 and 10 / 4 is 2. Operations 7 and -1 fall back
// to adding. The gate type must match exactly, including case, so "power" and "Fire rate" change
// neither value.
INSTANTIATE_TEST_SUITE_P(
    Track, NumericGateOperations,
    ::testing::Values(OperationCase{"add_power", 0, "Power", 5, 15, 10},
                      OperationCase{"subtract_power", 1, "Power", 3, 7, 10},
                      OperationCase{"multiply_power", 2, "Power", 2, 20, 10},
                      OperationCase{"divide_power", 3, "Power", 3, 3, 10},
                      OperationCase{"add_fire_rate", 0, "Fire Rate", 5, 10, 15},
                      OperationCase{"subtract_fire_rate", 1, "Fire Rate", 3, 10, 7},
                      OperationCase{"multiply_fire_rate", 2, "Fire Rate", 3, 10, 30},
                      OperationCase{"divide_fire_rate", 3, "Fire Rate", 4, 10, 2},
                      OperationCase{"one_and_a_half_applies_two", 0, "Power", 1.5f, 12, 10},
                      OperationCase{"one_point_two_applies_two", 0, "Power", 1.2f, 12, 10},
                      OperationCase{"minus_one_and_a_half_applies_minus_one", 0, "Power", -1.5f, 9, 10},
                      OperationCase{"subtract_rounds_up_too", 1, "Fire Rate", 2.1f, 10, 7},
                      OperationCase{"multiply_rounds_up_too", 2, "Power", 1.5f, 20, 10},
                      OperationCase{"divide_rounds_up_too", 3, "Power", 1.5f, 5, 10},
                      OperationCase{"operation_outside_the_four_adds", 7, "Power", 4, 14, 10},
                      OperationCase{"negative_operation_adds", -1, "Fire Rate", 4, 10, 14},
                      OperationCase{"lower_case_id_changes_nothing", 0, "power", 5, 10, 10},
                      OperationCase{"other_id_changes_nothing", 2, "Fire rate", 5, 10, 10}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// One row of the label table: the operation picks the sign, and the value is printed without the
// rounding that the gate applies on entry.
struct LabelCase {
    const char* name;
    int32_t operation;
    float value;
    const char* text;
};

class NumericGateLabels : public NumericGates, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(NumericGateLabels, ShowTheSignAndTheValueAsItStands) {
    const LabelCase& c = GetParam();
    gate->m_Operation = static_cast<Op>(c.operation);
    gate->m_GateType = "Fire Rate";
    gate->m_Value = c.value;
    // The labels are written by this call, so it has to come after the three fields are set.
    gate->OnValidate();
    EXPECT_EQ(numericText->text, c.text);
    EXPECT_EQ(typeText->text, "Fire Rate");
}

// The sign is put in front of the number even when the number is negative, hence "+-2.5".
// Fractions keep the digits a float needs, as in 0.33333334 for a third, and 2500 gets no
// thousands separator or short form. Very small and very large values switch to an upper-case
// exponent. An operation outside the four shows "+", in line with its falling back to adding.
INSTANTIATE_TEST_SUITE_P(
    Track, NumericGateLabels,
    ::testing::Values(LabelCase{"multiply", 2, 2, "x2"}, LabelCase{"add", 0, 10, "+10"},
                      LabelCase{"subtract_fraction", 1, 1.5f, "-1.5"}, LabelCase{"divide", 3, 3, "/3"},
                      LabelCase{"outside_the_four", 9, 4, "+4"}, LabelCase{"tenth", 0, 0.1f, "+0.1"},
                      LabelCase{"thousands", 0, 2500, "+2500"},
                      LabelCase{"tiny_with_exponent", 0, 0.00001f, "+1E-05"},
                      LabelCase{"third", 0, 1.0f / 3.0f, "+0.33333334"},
                      LabelCase{"negative", 0, -2.5f, "+-2.5"},
                      LabelCase{"huge_with_upper_case_exponent", 2, 1e20f, "x1E+20"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(NumericGates, LabelsChangeOnlyThroughTheValidationHookAndOnlyWithBothAssigned) {
    typeText->text = "stored";
    numericText->text = "stored";
    gate->m_Value = 1.5f;
    // Entering applies the gate but leaves the stored texts alone, even though the value was
    // changed beforehand.
    Enter(*gate, *MakeMember(*gang));
    EXPECT_EQ(numericText->text, "stored");
    // With one of the two references empty, the hook must not write the other label either.
    gate->m_TypeText = {};
    gate->OnValidate();
    EXPECT_EQ(numericText->text, "stored");
    gate->m_TypeText = Platform::Ref<Platform::TextLabel>(typeText);
    gate->OnValidate();
    // Operation and gate type were never set in this test, so the texts also pin the defaults:
    // adding, and "Power".
    EXPECT_EQ(numericText->text, "+1.5");
    EXPECT_EQ(typeText->text, "Power");
}

TEST_F(NumericGates, AnAcceptedColliderWithoutAMemberChangesNothing) {
    gate->m_Value = 5;
    // The bystander has the layer and tag of a member, so the gate accepts it and records it as
    // interacted. It belongs to no gang, so there is nothing to apply the value to.
    Enter(*gate, *MakeBystander("Prop", TrackTest::kMemberLayer, TrackTest::kMemberTag));
    EXPECT_EQ(gang->LocalMemberPower, 10);
    EXPECT_EQ(gate->m_InteractedObjects.size(), 1u);
}

// A gang straddling a pair gets the gate under the middle of its formation, whichever member touched
// first, and sees the value it got over its head.
TEST_F(NumericGates, AStraddlingGangGetsTheGateUnderMostOfItAndSeesItsValue) {
    GangValuePopup* popup = AddValuePopup(*gang);
    gate->GetTransform()->SetPosition({-2, 0, 0});
    gate->m_Value = 300;
    auto* other = MakeInteractable<NumericGate>("Other", {2, 0, 0});
    other->m_Operation = Op::Multiply;
    other->m_Value = 2;
    // The link is set in both directions, because either gate may be the one touched first and
    // must know its partner.
    gate->m_RelatedGates = {Platform::Ref<Corvane::RunnerGenerator::Gate>(other)};
    other->m_RelatedGates = {Platform::Ref<Corvane::RunnerGenerator::Gate>(gate)};
    // One member over the left gate, three over the right one.
    Platform::SphereCollider* edge = MakeMember(*gang, "Edge");
    // The members stand at x = -0.5, 1, 2 and 3. Their average is 1.375 and the middle of their
    // extent is 1.25, so the formation lies nearer to the right gate at 2 than to the left one at
    // -2.
    edge->GetTransform()->SetPosition({-0.5f, 0, 0});
    for (float x : {1.0f, 2.0f, 3.0f})
        MakeMember(*gang, "Right")->GetTransform()->SetPosition({x, 0, 0});
    // The entry goes to the left gate on purpose: the effect has to come from its partner.
    Enter(*gate, *edge);
    EXPECT_EQ(gang->LocalMemberPower, 20) << "x2 of the right gate, not +300 of the left one touched";
    EXPECT_EQ(popup->ShownTexts(), (std::vector<std::string>{"x2"}));

    // Both gates of the pair now refuse the rest of the gang.
    for (auto* member : gang->GetGameObject()->GetComponentsInChildren<Platform::SphereCollider>()) {
        Enter(*gate, *member);
        Enter(*other, *member);
    }
    EXPECT_EQ(gang->LocalMemberPower, 20);
}

TEST_F(NumericGates, ThePopUpReadsTheAppliedOperandInTheShortNumberForm) {
    GangValuePopup* popup = AddValuePopup(*gang);
    gate->m_Operation = Op::Subtract;
    // The operand rounds up to 1500 before it is shown, which the short form writes as 1.5K. The
    // gate's own label would show the value unrounded.
    gate->m_Value = 1499.5f;
    Enter(*gate, *MakeMember(*gang));
    EXPECT_EQ(popup->ShownTexts(), (std::vector<std::string>{"-1.5K"}));
    // The division is cut to whole frames, so the two extra frames cover the lost fraction and the
    // frame in which the pop-up is removed.
    host->RunFrames(static_cast<int>(popup->Lifetime / kStep) + 2);
    EXPECT_TRUE(popup->ShownTexts().empty()) << "the pop-up goes after its lifetime";
}

TEST_F(NumericGates, APairAppliesOnceToAMemberThatTouchesBothHalves) {
    auto* other = MakeInteractable<NumericGate>("Other", {4, 0, 0});
    gate->m_Value = 5;
    // The values 5 and 100 differ widely, so the sum tells which gate applied: 15 for the first
    // alone, 115 for both.
    other->m_Value = 100;
    gate->m_RelatedGates = {Platform::Ref<Corvane::RunnerGenerator::Gate>(other)};
    other->m_RelatedGates = {Platform::Ref<Corvane::RunnerGenerator::Gate>(gate)};
    Platform::SphereCollider* member = MakeMember(*gang);
    Enter(*gate, *member);
    Enter(*other, *member);
    EXPECT_EQ(gang->LocalMemberPower, 15);
    // The rest of the gang passes the pair without effect: "+5" gives 5, whatever the gang's size.
    Platform::SphereCollider* second = MakeMember(*gang, "Second");
    Enter(*gate, *second);
    Enter(*other, *second);
    EXPECT_EQ(gang->LocalMemberPower, 15);
}

}  // namespace
