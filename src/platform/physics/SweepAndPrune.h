#pragma once
// The broadphase of the physics step: colliders sorted by the low end of their bounds along one axis
// (the one along which they spread most; along the track in a runner level). The order is kept from
// step to step, so re-sorting after small moves is an insertion sort that touches few entries. Pairs
// come from one sweep over the sorted list, each entry compared only with the entries that start
// before it ends, in a packed array that stays in the cache. Colliders far longer than the rest along
// the axis (a ground strip) are kept apart and compared with everything, so they do not stretch the
// sweep for all the others.

#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/physics/Geometry.h"

namespace Platform {

class SweepAndPrune {
public:
    // items are ids (indices into bounds); the order of earlier calls is reused.
    void Update(const std::vector<uint32_t>& items, const std::vector<Geometry::Aabb>& bounds);

    // visit(a, b) once for every pair of items whose bounds overlap, in sweep order.
    template <class F>
    void ForEachPair(F&& visit) const {
        // Each entry against the entries that start before it ends, four at a time without a branch
        // per test: the number that reach it varies from entry to entry, and a test per entry mispredicts
        // as often as not. The padding after the last entry never overlaps anything.
        const size_t n = m_Ids.size() - kPad;
        for (size_t i = 0; i < n; ++i) {
            const float hi = m_MaxA[i], lo1 = m_Min1[i], hi1 = m_Max1[i], lo2 = m_Min2[i], hi2 = m_Max2[i];
            for (size_t j = i + 1;; j += kPad) {
                unsigned mask = BlockOverlaps(j, hi, lo1, hi1, lo2, hi2);
                for (; mask != 0; mask &= mask - 1)
                    visit(m_Ids[i], m_Ids[j + static_cast<size_t>(std::countr_zero(mask))]);
                if (!(m_MinA[j + kPad - 1] <= hi)) break;
            }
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

    // Bit k set: entry j + k starts before hi along the axis and overlaps [lo1, hi1] x [lo2, hi2].
    unsigned BlockOverlaps(size_t j, float hi, float lo1, float hi1, float lo2, float hi2) const {
#if defined(__SSE2__)
        __m128 m = _mm_cmple_ps(_mm_loadu_ps(&m_MinA[j]), _mm_set1_ps(hi));
        m = _mm_and_ps(m, _mm_cmple_ps(_mm_loadu_ps(&m_Min1[j]), _mm_set1_ps(hi1)));
        m = _mm_and_ps(m, _mm_cmple_ps(_mm_set1_ps(lo1), _mm_loadu_ps(&m_Max1[j])));
        m = _mm_and_ps(m, _mm_cmple_ps(_mm_loadu_ps(&m_Min2[j]), _mm_set1_ps(hi2)));
        m = _mm_and_ps(m, _mm_cmple_ps(_mm_set1_ps(lo2), _mm_loadu_ps(&m_Max2[j])));
        return static_cast<unsigned>(_mm_movemask_ps(m));
#else
        unsigned mask = 0;
        for (size_t k = 0; k < kPad; ++k) {
            const size_t e = j + k;
            // Every comparison made, none skipped: no branch to mispredict.
            const unsigned overlap = unsigned{m_MinA[e] <= hi} & unsigned{m_Min1[e] <= hi1} &
                                     unsigned{lo1 <= m_Max1[e]} & unsigned{m_Min2[e] <= hi2} &
                                     unsigned{lo2 <= m_Max2[e]};
            mask |= overlap << k;
        }
        return mask;
#endif
    }

    // The sorted entries again, one array per bound, followed by kPad entries that overlap nothing.
    static constexpr size_t kPad = 4;
    void Pack();
    std::vector<float> m_MinA, m_MaxA, m_Min1, m_Max1, m_Min2, m_Max2;
    std::vector<uint32_t> m_Ids = std::vector<uint32_t>(kPad, 0u);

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
