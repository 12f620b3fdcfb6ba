#pragma once
// Placement of an interface element inside its parent's rectangle (or the canvas): anchors, pivot,
// anchored position and size, in canvas units (reference pixels once the canvas scaler has run).
//
//   anchorMin / anchorMax  corners of the anchor area as fractions of the parent rectangle
//   pivot                  the point of the element (fractions of its own size) that sits at the anchor
//                          reference point + anchoredPosition, and that rotation and scale turn around
//   anchoredPosition       offset of the pivot from the anchor reference point
//   sizeDelta              size added to the anchor area (equal anchors: sizeDelta is the size)
//
// The object's Transform contributes its local rotation and scale (around the pivot); its position is
// not used for interface elements.

#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace Platform {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

class RectTransform final : public Component {
public:
    RectTransform() = default;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // This element's rectangle in its parent's rectangle space, given the parent's rectangle.
    UiRect RectIn(const UiRect& parent) const {
        const glm::vec2 a0 = parent.min + parent.Size() * anchorMin;
        const glm::vec2 a1 = parent.min + parent.Size() * anchorMax;
        const glm::vec2 size = (a1 - a0) + sizeDelta;
        const glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
        return {pivotPoint - size * pivot, pivotPoint + size * (glm::vec2(1.0f) - pivot)};
    }
    // Anchor fills the parent: stretch in both directions with no margins.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }
};

}  // namespace Platform
