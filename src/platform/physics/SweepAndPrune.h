#pragma once
// The broadphase of the physics step: colliders sorted by the low end of their bounds along one axis
// (the one along which they spread most; along the track in a runner level). The order is kept from
// step to step, so re-sorting after small moves is an insertion sort that touches few entries. Pairs
// come from one sweep over the sorted list, each entry compared only with the entries that start
// before it ends, in a packed array that stays in the cache. Colliders far longer than the rest along
// the axis (a ground strip) are kept apart and compared with everything, so they do not stretch the
// sweep for all the others.

#include <cstdint>
#include <vector>

#include "platform/physics/Geometry.h"

namespace Platform {

class SweepAndPrune {
public:
    // items are ids (indices into bounds); the order of earlier calls is reused.
    void Update(const std::vector<uint32_t>& items, const std::vector<Geometry::Aabb>& bounds);

    // visit(a, b) once for every pair of items whose bounds overlap.
    template <class F>
    void ForEachPair(F&& visit) const {
        const size_t n = m_Entries.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = m_Entries[i];
            for (size_t j = i + 1; j < n && m_Entries[j].min <= e.max; ++j)
                if (Overlaps(e, m_Entries[j])) visit(e.id, m_Entries[j].id);
        }
        for (size_t l = 0; l < m_Large.size(); ++l) {
            const Entry& large = m_Large[l];
            for (const Entry& e : m_Entries)
                if (large.min <= e.max && e.min <= large.max && Overlaps(large, e)) visit(large.id, e.id);
            for (size_t k = l + 1; k < m_Large.size(); ++k)
                if (large.min <= m_Large[k].max && m_Large[k].min <= large.max && Overlaps(large, m_Large[k]))
                    visit(large.id, m_Large[k].id);
        }
    }

    // visit(id) for every item whose bounds overlap box.
    template <class F>
    void Query(const Geometry::Aabb& box, F&& visit) const {
        const Entry q = Make(box, 0);
        size_t lo = 0, hi = m_Entries.size();
        const float from = q.min - m_MaxSpan;
        while (lo < hi) {  // first entry that can reach the box
            const size_t mid = (lo + hi) / 2;
            if (m_Entries[mid].min < from)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (size_t i = lo; i < m_Entries.size() && m_Entries[i].min <= q.max; ++i)
            if (q.min <= m_Entries[i].max && Overlaps(q, m_Entries[i])) visit(m_Entries[i].id);
        for (const Entry& e : m_Large)
            if (q.min <= e.max && e.min <= q.max && Overlaps(q, e)) visit(e.id);
    }

    int Axis() const { return m_Axis; }

private:
    struct Entry {
        float min, max;                // along the sweep axis
        float min1, max1, min2, max2;  // along the other two
        uint32_t id;
    };
    static bool Overlaps(const Entry& a, const Entry& b) {
        return a.min1 <= b.max1 && b.min1 <= a.max1 && a.min2 <= b.max2 && b.min2 <= a.max2;
    }
    // Built for every item at every update: the axis is picked by a switch rather than by index
    // arithmetic, so each case is a handful of plain loads.
    Entry Make(const Geometry::Aabb& box, uint32_t id) const {
        const glm::vec3& lo = box.min;
        const glm::vec3& hi = box.max;
        switch (m_Axis) {
            case 0:
                return {lo.x, hi.x, lo.y, hi.y, lo.z, hi.z, id};
            case 1:
                return {lo.y, hi.y, lo.z, hi.z, lo.x, hi.x, id};
            default:
                return {lo.z, hi.z, lo.x, hi.x, lo.y, hi.y, id};
        }
    }

    int m_Axis = 2;
    float m_MaxSpan = 0.0f;  // longest entry along the axis, outside m_Large
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Large;
    std::vector<Entry> m_Movers;        // scratch
    std::vector<Entry> m_Merged;        // scratch
    std::vector<uint32_t> m_Order;      // ids in sweep order, from the last update
    std::vector<uint32_t> m_LastItems;  // the items of the last update, as given
    std::vector<float> m_PrevMin;       // by id: low end along the axis at the last update
    std::vector<uint32_t> m_Mark;       // by id: update number that listed it
    uint32_t m_Update = 0;
};

}  // namespace Platform
