#pragma once
// A gate that switches the gang of the member passing it to spread fire for the rest of the level.

#include "track/Gate.h"

class SpreadGate : public Corvane::RunnerGenerator::Gate {
public:
    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        Gate::Fields(v);
    }
};
