#pragma once
// SpatialLayout: places the active children of its object in a crowd formation on the local XZ
// plane, in sibling order: Rows (a grid of `Columns` per row, each row centred, rows stepping by
// Spacing.z) or Rings (the first child in the centre, then rings RingSpacing apart, each holding as
// many children as fit at Spacing.x between neighbours). Children keep their own local height.
// It re-arranges when children come, go or change their active state; ForceUpdate re-arranges now.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"

namespace Platform {

class SpatialLayout final : public ObjectBehaviour {
public:
    enum class Formations : int32_t { Rows = 0, Rings = 1 };

    Formations Formation = Formations::Rings;
    int32_t Columns = 4;
    // x: between neighbours in a row or on a ring; z: between rows (its sign picks the side).
    glm::vec3 Spacing{1.0f, 0.0f, -1.0f};
    float RingSpacing = 1.0f;
    glm::vec3 Offset{0.0f};
    // Units per second a child moves towards its slot; 0 places it at once.
    float MoveSpeed = 0.0f;

    void ForceUpdate();
    // The slot of the index-th child out of count, in local space (height 0).
    glm::vec3 SlotPosition(size_t index, size_t count) const;
    size_t ArrangedCount() const { return m_Arranged.size(); }

    template <class V>
    void Fields(V& v) {
        v("Formation", Formation);
        v("Columns", Columns);
        v("Spacing", Spacing);
        v("RingSpacing", RingSpacing);
        v("Offset", Offset);
        v("MoveSpeed", MoveSpeed);
    }

protected:
    void OnEnable() override { ForceUpdate(); }
    void OnAfterUpdate() override;

private:
    std::vector<Transform*> ActiveChildren() const;
    void Place(float deltaSeconds, bool snap);

    std::vector<ObjectId> m_Arranged;  // the children of the last arrangement, in order
};

}  // namespace Platform
