#pragma once
// The game's upgrade button: the framework's property button as it stands.

#include "ui/PropertyBtn.h"

class IncrementalPropertyButton final : public Corvane::UI::PropertyBtn {
public:
    IncrementalPropertyButton() = default;

    template <class V>
    void Fields(V& v) {
        PropertyBtn::Fields(v);
    }
};
