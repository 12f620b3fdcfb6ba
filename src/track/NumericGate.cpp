/*
 * Turns an operation and an operand into label text, a gain-or-loss verdict and a change to the
 * touching gang. The labels print m_Value as authored, while ApplyEffect, IsGain and AppliedText
 * first round it up with CeilToInt. With Multiply and 1.2 the label reads "x1.2", but AppliedText
 * gives "x2" and the gang's value is multiplied by 2.
 */
#include "track/NumericGate.h"

#include "core/PrettyValue.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "track/TrackMath.h"

namespace Corvane::RunnerGenerator {

void NumericGate::OnValidate() {
    // Both labels are required here, whereas UpdateGateElements tests each one itself, so a direct
    // call still fills whichever label exists.
    if (m_TypeText && m_NumericText) UpdateGateElements();
}

void NumericGate::UpdateGateElements() {
    if (Platform::TextLabel* type = m_TypeText.Get()) type->text = m_GateType;
    if (Platform::TextLabel* numeric = m_NumericText.Get())
        numeric->text = GetOperation() + GeneralText(m_Value);
}

std::string NumericGate::GetOperation() {
    switch (m_Operation) {
        case Operation::Subtract:
            return "-";
        case Operation::Multiply:
            return "x";
        case Operation::Divide:
            return "/";
        case Operation::Add:
        default:
            return "+";
    }
}

std::string NumericGate::AppliedText() {
    return GetOperation() + Core::Data::PrettyValue::ShortText(CeilToInt(m_Value));
}

// Judges the rounded operand, and a gate that changes nothing counts as a gain: +0, -0, x1 and /1
// all give true. A divisor of 0.4 rounds up to 1 and passes as well, while /2 is a loss.
bool NumericGate::IsGain() const {
    const int32_t value = CeilToInt(m_Value);
    switch (m_Operation) {
        case Operation::Subtract:
            return value <= 0;
        case Operation::Multiply:
            return value >= 1;
        case Operation::Divide:
            return value == 1;
        case Operation::Add:
        default:
            return value >= 0;
    }
}

void NumericGate::ApplyEffect(Platform::Collider& other) {
    // The filter is meant to let only gang members in; anything else that gets through has no gang to
    // change.
    GangSettings* gang = MemberSettings::GangOf(other);
    if (!gang) return;
    const int32_t value = CeilToInt(m_Value);
    // An operation outside the four falls through to adding here, in GetOperation and in IsGain
    // alike, so sign, verdict and effect agree. A new operation needs a case in all three.
    switch (m_Operation) {
        case Operation::Subtract:
            gang->DecreaseLocalMemberPower(value, m_GateType);
            break;
        case Operation::Multiply:
            gang->MultiplyLocalMemberPower(value, m_GateType);
            break;
        case Operation::Divide:
            gang->DivideLocalMemberPower(value, m_GateType);
            break;
        case Operation::Add:
        default:
            gang->IncreaseLocalMemberPower(value, m_GateType);
            break;
    }
}

}  // namespace Corvane::RunnerGenerator
