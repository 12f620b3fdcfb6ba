/*
 * Lays out children by overwriting their anchors, size and position, so values set on them by hand
 * do not last. The rectangle contributes only its width, and only when constraintCount is not
 * positive.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace Platform {

void GridLayoutGroup::Arrange(const UiRect& rect) const {
    int32_t columns = constraintCount;
    if (columns <= 0) {
        const float step = cellSize.x + spacing.x;
        // A row of n cells has n - 1 gaps, hence the extra spacing: width 320 with cells of 100
        // and gaps of 10 gives 330 / 110 = 3 columns. The minimum of 1 keeps the divisor below
        // above zero.
        columns = step > 0.0f
                      ? std::max(1, static_cast<int32_t>(std::floor((rect.Size().x + spacing.x) / step)))
                      : 1;
    }
    const Transform& t = *GetTransform();
    int32_t index = 0;
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject* child = t.GetChild(i)->GetGameObject();
        // Skipped children do not advance index, so they leave no hole.
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const int32_t row = index / columns, column = index % columns;
        // Anchored to the group's top-left corner; the pivot of each child sits at its cell's centre.
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = cellSize;
        const glm::vec2 cellCenter{static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                   -(static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
        // Offsets the pivot so that the child's centre falls on the cell's centre: pivot 0 in a
        // 100-wide cell moves it by -50.
        rt->anchoredPosition = cellCenter + (rt->pivot - glm::vec2(0.5f)) * cellSize;
        ++index;
    }
    (void)rect;
}

}  // namespace Platform
