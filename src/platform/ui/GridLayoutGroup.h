#pragma once
// Arranges the active children of its object in a grid of equal cells, row by row from the top-left of
// its rectangle. constraintCount columns (0: as many as fit the width).

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/ObjectBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class GridLayoutGroup final : public ObjectBehaviour {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    int32_t constraintCount = 0;

    // Places the children of `object` inside `rect` (the group's own rectangle, its local space).
    void Arrange(const UiRect& rect) const;

    template <class V>
    void Fields(V& v) {
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraintCount", constraintCount);
    }
};

}  // namespace Platform
