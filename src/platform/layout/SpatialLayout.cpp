/*
 * Computes a slot for each active child from its place among the active siblings and the total
 * count, then moves the child there at once or at MoveSpeed. Place records the ids it arranged,
 * and OnAfterUpdate compares them with the current children to see whether anything changed. Slots
 * are pure arithmetic on the settings, so nothing but those ids is kept between frames.
 */
#include "platform/layout/SpatialLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Platform {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Ring k (from 1) holds as many slots as fit around it at the given spacing, at least one.
size_t RingCapacity(size_t ring, float ringSpacing, float spacing) {
    // With both spacings at 1, ring 1 is 6.28 around and holds 6, and ring 2 is 12.57 around and
    // holds 12.
    const float circumference = kTwoPi * static_cast<float>(ring) * std::abs(ringSpacing);
    const float step = spacing > 1e-4f ? spacing : 1.0f;
    const float fits = std::floor(circumference / step);
    // Also catches not-a-number settings, which would make the cast meaningless.
    if (!(fits >= 1.0f)) return 1;
    // The upper limit keeps the cast in range when the spacing is tiny against the ring.
    return static_cast<size_t>(std::min(fits, 1e6f));
}
}  // namespace

std::vector<Transform*> SpatialLayout::ActiveChildren() const {
    std::vector<Transform*> children;
    const Transform* self = GetTransform();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        Transform* child = self->GetChild(i);
        if (child->GetGameObject()->ActiveSelf() && child->GetGameObject()->IsAlive())
            children.push_back(child);
    }
    return children;
}

glm::vec3 SpatialLayout::SlotPosition(size_t index, size_t count) const {
    if (Formation == Formations::Rows) {
        const size_t columns = static_cast<size_t>(std::max(1, Columns));
        const size_t row = index / columns;
        const size_t column = index % columns;
        // The last row may be short; it is centred on its own.
        const size_t inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * Spacing.x;
        return Offset + glm::vec3(x, 0.0f, static_cast<float>(row) * Spacing.z);
    }
    if (index == 0) return Offset;
    size_t ring = 1;
    // Index of the ring's first child: 1, then 7, then 19 at unit spacings. Of 10 children, ring 2
    // gets the last 3, set 120 degrees apart.
    size_t first = 1;
    for (;;) {
        const size_t capacity = RingCapacity(ring, RingSpacing, Spacing.x);
        if (index < first + capacity) {
            // The outermost ring spreads its members evenly over the whole ring.
            const size_t onRing = std::min(capacity, count - first);
            const float angle = kTwoPi * static_cast<float>(index - first) / static_cast<float>(onRing);
            const float radius = static_cast<float>(ring) * RingSpacing;
            return Offset + glm::vec3(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
        }
        first += capacity;
        ++ring;
    }
}

void SpatialLayout::ForceUpdate() {
    Place(0.0f, true);
}

void SpatialLayout::Place(float deltaSeconds, bool snap) {
    const std::vector<Transform*> children = ActiveChildren();
    m_Arranged.clear();
    for (size_t i = 0; i < children.size(); ++i) {
        Transform& child = *children[i];
        m_Arranged.push_back(child.GetGameObject()->Id());
        glm::vec3 slot = SlotPosition(i, children.size());
        const glm::vec3 current = child.LocalPosition();
        // Keeping the child's height makes the move purely horizontal; Offset.y therefore shows in
        // SlotPosition but not in the placed child.
        slot.y = current.y;
        if (!snap && MoveSpeed > 0.0f) {
            const glm::vec3 toSlot = slot - current;
            const float distance = glm::length(toSlot);
            const float step = MoveSpeed * deltaSeconds;
            // A child nearer than one step lands exactly on its slot instead of overshooting. At
            // distance 5 with a step of 2 it covers two fifths of the way.
            if (distance > step) slot = current + toSlot * (step / distance);
        }
        child.SetLocalPosition(slot);
    }
}

void SpatialLayout::OnAfterUpdate() {
    const std::vector<Transform*> children = ActiveChildren();
    // Ids are compared in order, so a mere reordering of siblings counts as a change too.
    bool changed = children.size() != m_Arranged.size();
    for (size_t i = 0; !changed && i < children.size(); ++i)
        changed = children[i]->GetGameObject()->Id() != m_Arranged[i];
    // At MoveSpeed 0 a settled formation is left alone, so new settings show only after a change
    // of children or ForceUpdate. With a speed, children are steered towards their slots every
    // frame.
    if (changed)
        Place(Time::DeltaTime(), MoveSpeed <= 0.0f);
    else if (MoveSpeed > 0.0f)
        Place(Time::DeltaTime(), false);
}

}  // namespace Platform
