#pragma once
// The broadphase of the physics step: colliders sorted by the low end of their bounds along one axis
// (the one along which they spread most; along the track in a runner level). The order is kept from
// step to step, so re-sorting after small moves is an insertion sort that touches few entries. Pairs
// come from one sweep over the sorted list, each entry compared only with the entries that start
// before it ends, in a packed array that stays in the cache. Colliders far longer than the rest along
// the axis (a ground strip) are kept apart and compared with everything, so they do not stretch the
// sweep for all the others.
//
// Items that need pairs only with the sorted ones (a crowd of bullets that nobody listens to, whose pairs
// among themselves are never followed) need not be sorted at all: each is looked up in the sorted entries
// (ForEachOverlap), a table look-up and a short scan, which costs less than keeping it in order.

#include <algorithm>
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
    // items are ids (indices into bounds); the order of earlier calls is reused. queriers are the ids
    // that will be looked up with ForEachOverlap: not sorted, but counted in the choice of the axis, so
    // that the axis is the one all of them spread along.
    void Update(const std::vector<uint32_t>& items, const std::vector<Geometry::Aabb>& bounds,
                const std::vector<uint32_t>& queriers = {});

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

    // visit(q, id) for every querier q and every item of the last update whose bounds overlap, the
    // bounds of the queriers read from bounds now, tested exactly as ForEachPair tests two items.
    template <class F>
    void ForEachOverlap(const std::vector<uint32_t>& queriers, const std::vector<Geometry::Aabb>& bounds,
                        F&& visit) const {
        const size_t n = m_Ids.size() - kPad;
        for (uint32_t id : queriers) {
            const Entry q = Placed(bounds[id], id);
            // Four at a time from a start at or before the first entry that can reach it: most
            // queriers touch nothing, and a test per entry would mispredict whenever one lies near.
            if (n > 0)
                for (size_t i = FirstReaching(q.min);; i += kPad) {
                    unsigned mask =
                        BlockOverlaps(i, q.max, q.min1, q.max1, q.min2, q.max2) & BlockReaches(i, q.min);
                    for (; mask != 0; mask &= mask - 1)
                        visit(id, m_Ids[i + static_cast<size_t>(std::countr_zero(mask))]);
                    if (!(m_MinA[i + kPad - 1] <= q.max)) break;
                }
            for (const Entry& e : m_Large)
                if (e.min <= q.max && q.min <= e.max && Overlaps(q, e)) visit(id, e.id);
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

    // An entry as the sweep places it: bounds that are NaN or inside out along the axis sort somewhere
    // harmless.
    Entry Placed(const Geometry::Aabb& box, uint32_t id) const {
        Entry e = Make(box, id);
        if (!(e.min <= e.max)) e.min = e.max = 0.0f;
        return e;
    }

    // An entry at or before the first one whose running highest end reaches lo (n > 0): from a table of
    // buckets over the range of those ends rather than by a search whose every step waits for the one
    // before. Entries between it and the first reaching one fail the test of their own end.
    size_t FirstReaching(float lo) const {
        if (m_BucketScale > 0.0f) {
            const float at = (lo - m_ReachFirst) * m_BucketScale;
            if (!(at > 0.0f)) return 0;
            return m_Buckets[static_cast<size_t>(at < m_LastBucket ? at : m_LastBucket)];
        }
        return static_cast<size_t>(std::lower_bound(m_ReachA.begin(), m_ReachA.end(), lo) - m_ReachA.begin());
    }

    // Bit k set: entry j + k ends at or after lo along the axis.
    unsigned BlockReaches(size_t j, float lo) const {
#if defined(__SSE2__)
        return static_cast<unsigned>(
            _mm_movemask_ps(_mm_cmple_ps(_mm_set1_ps(lo), _mm_loadu_ps(&m_MaxA[j]))));
#else
        unsigned mask = 0;
        for (size_t k = 0; k < kPad; ++k)
            mask |= unsigned{lo <= m_MaxA[j + k]} << k;
        return mask;
#endif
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
    void BuildBuckets();
    std::vector<float> m_MinA, m_MaxA, m_Min1, m_Max1, m_Min2, m_Max2;
    std::vector<float> m_ReachA;  // highest m_MaxA up to each entry (no padding)
    // m_Buckets[b]: the first entry whose running highest end reaches the low end of bucket b, the
    // buckets spread evenly from m_ReachA's first to its last value, m_BucketScale buckets a unit; 0
    // when that range is empty or not finite (then FirstReaching searches).
    std::vector<uint32_t> m_Buckets;
    float m_BucketScale = 0.0f;
    float m_ReachFirst = 0.0f;  // m_ReachA[0]
    float m_LastBucket = 0.0f;  // the index of the last bucket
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
