#pragma once
// A gate that switches the gang of the member passing it to spread fire for the rest of the level.

#include <string>

#include "track/Gate.h"

class SpreadGate : public Corvane::RunnerGenerator::Gate {
public:
    void ApplyEffect(Platform::Collider& other) override;
    std::string AppliedText() override { return "SPREAD"; }

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
    }
};
