#pragma once
// A gate that adds one member to the gang of the member passing it, or removes one.

#include <cstdint>

#include "track/Gate.h"

enum class GateType : int32_t { Increase = 0, Decrease = 1 };

class GuyGate : public Corvane::RunnerGenerator::Gate {
public:
    ::GateType GateType = ::GateType::Increase;

    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
        v("GateType", GateType);
    }
};
