#pragma once
// A gate that adds one member to the gang of the member passing it, or removes one.

#include <cstdint>
#include <string>

#include "track/Gate.h"

enum class GateType : int32_t { Increase = 0, Decrease = 1 };

class GuyGate : public Corvane::RunnerGenerator::Gate {
public:
    ::GateType GateType = ::GateType::Increase;

    // Adds or removes one member of the gang, once per gang (see Gate).
    void ApplyEffect(Platform::Collider& other) override;
    std::string AppliedText() override { return GateType == ::GateType::Decrease ? "-1" : "+1"; }
    bool IsGain() const override { return GateType != ::GateType::Decrease; }

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
        v("GateType", GateType);
    }
};
