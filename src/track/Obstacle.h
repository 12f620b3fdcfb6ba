#pragma once
// A plain track obstacle: an accepted contact plays its effect and, if so set, closes it.

#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class Obstacle : public Interactable {
public:
    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
    }
};

}  // namespace Corvane::RunnerGenerator
