#pragma once
// Upgrade records as the remote upgrade list carries them: a property with its table of steps. The
// table is the only run-time source of prices and values; the cost and value curves and maxima are
// authoring data that travel with the record.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Curve.h"

namespace Corvane::IncrementalIdle {

// One step of an upgrade.
class IncrementalValue {
public:
    int64_t m_Cost = 0;    // coins to reach this step from the one before
    float m_Value = 0.0f;  // the upgrade's value at this step

    bool operator==(const IncrementalValue& other) const {
        return m_Cost == other.m_Cost && m_Value == other.m_Value;
    }

    template <class V>
    void Fields(V& v) {
        v("m_Cost", m_Cost);
        v("m_Value", m_Value);
    }
};

// A step with a stamina cap; a list of steps holds and writes only the base fields.
class StaminaValue final : public IncrementalValue {
public:
    float m_MaxStamina = 0.0f;

    template <class V>
    void Fields(V& v) {
        IncrementalValue::Fields(v);
        v("m_MaxStamina", m_MaxStamina);
    }
};

class IncrementalProperty {
public:
    std::string m_Id;                 // "Power", "Fire Rate", "Income"; exact, case-sensitive
    int32_t m_CurrentValueIndex = 0;  // the current step, 0 first
    std::vector<IncrementalValue> m_Values;

    // The step at m_CurrentValueIndex; null when the index names no step.
    const IncrementalValue* GetCurrentValue() const { return GetValue(m_CurrentValueIndex); }
    // The step after the current one; null at the top of the table.
    const IncrementalValue* GetNextValue() const;
    // The step at the index; null when there is none.
    const IncrementalValue* GetValue(int32_t _index) const;
    // Moves to the next step. At the top it logs "Value has reached max value" tagged with m_Id and
    // returns false.
    bool IncrementValue();

    // The nearest index that names a step of the table (0 for an empty table). Saved and remote
    // indexes are outside input and go through this before they are used.
    int32_t ClampIndex(int32_t index) const {
        if (m_Values.empty()) return 0;
        return std::clamp(index, 0, static_cast<int32_t>(m_Values.size()) - 1);
    }

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_MaxCost", m_MaxCost);
        v("m_MaxValue", m_MaxValue);
        v("m_CostCurve", m_CostCurve);
        v("m_ValueCurve", m_ValueCurve);
        v("m_CurrentValueIndex", m_CurrentValueIndex);
        v("m_Values", m_Values);
    }

private:
    int32_t m_MaxCost = 0;
    float m_MaxValue = 0.0f;
    Platform::AnimationCurve m_CostCurve;
    Platform::AnimationCurve m_ValueCurve;
};

}  // namespace Corvane::IncrementalIdle
