#pragma once
// A gate that changes one of the gang's numbers ("Power" or "Fire Rate") by an operation and an operand,
// showing the gang value's name and the operation with its operand on two labels.

#include <cstdint>
#include <string>

#include "platform/TextLabel.h"
#include "track/Gate.h"

namespace Corvane::RunnerGenerator {

class NumericGate : public Gate {
public:
    enum class Operation : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

    Platform::Ref<Platform::TextLabel> m_TypeText;     // shows m_GateType
    Platform::Ref<Platform::TextLabel> m_NumericText;  // shows the sign and the value
    Operation m_Operation = Operation::Add;
    std::string m_GateType = "Power";  // the gang value to change; other ids change nothing
    float m_Value = 0.0f;              // applied rounded up, shown as it stands

    // The authoring tools' validation hook: refreshes the labels when both are assigned. Play code never
    // calls it, so at run time the labels show the text stored with the level.
    virtual void OnValidate();
    virtual void UpdateGateElements();
    // "+", "-", "x" or "/"; anything outside the four operations counts as adding.
    virtual std::string GetOperation();

    void ApplyEffect(Platform::Collider& other) override;
    // The sign and the operand applied (rounded up), in the short number form: "+300", "x2".
    std::string AppliedText() override;
    bool IsGain() const override;

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
        v("m_TypeText", m_TypeText);
        v("m_NumericText", m_NumericText);
        v("m_Operation", m_Operation);
        v("m_GateType", m_GateType);
        v("m_Value", m_Value);
    }
};

}  // namespace Corvane::RunnerGenerator
