#include "platform/physics/SweepAndPrune.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Longer than this along the axis, and longer than this many times the typical entry: kept apart.
constexpr float kLargeSpan = 16.0f;
constexpr uint32_t kAxisInterval = 8;
constexpr size_t kBucketsPerEntry = 4;
}  // namespace

void SweepAndPrune::Update(const std::vector<uint32_t>& items, const std::vector<Geometry::Aabb>& bounds,
                           const std::vector<uint32_t>& queriers) {
    if (++m_Update == 0) {
        std::fill(m_Mark.begin(), m_Mark.end(), 0u);
        m_Update = 1;
    }
    if (m_Mark.size() < bounds.size()) m_Mark.resize(bounds.size(), 0u);

    // Sweep along the axis on which the centres spread most; switching axes costs one full sort. The
    // spread changes slowly (it is the layout of a level), so it is measured at every eighth update only.
    bool resort = false;
    if (m_Update % kAxisInterval == 1 && !(items.empty() && queriers.empty())) {
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        for (const auto* list : {&items, &queriers})
            for (uint32_t id : *list) {
                const glm::vec3 c = (bounds[id].min + bounds[id].max) * 0.5f;
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
        const glm::vec3 spread = hi - lo;
        int best = m_Axis;
        for (int k = 0; k < 3; ++k)
            if (spread[k] > spread[best] * 2.0f) best = k;
        if (best != m_Axis) {
            m_Axis = best;
            resort = true;
        }
    }

    // Keep last order for the items still listed; new items join the movers below.
    const bool sameItems = !resort && items == m_LastItems;
    if (!sameItems) {
        for (uint32_t id : items)
            m_Mark[id] = m_Update;
        size_t out = 0;
        for (uint32_t id : m_Order)
            if (id < m_Mark.size() && m_Mark[id] == m_Update) {
                m_Order[out++] = id;
                m_Mark[id] = 0;  // taken
            }
        m_Order.resize(out);
        for (uint32_t id : items)
            if (m_Mark[id] == m_Update) m_Order.push_back(id);  // new: placed by the merge below
        m_LastItems = items;
    }
    if (m_PrevMin.size() < bounds.size()) m_PrevMin.resize(bounds.size(), INFINITY);

    // Entries that moved a little stay in the list and are re-sorted in place; those that jumped (or
    // are new) are taken out, sorted on their own and merged back in, so a bullet that wraps from the
    // end of the track to its start costs one merge instead of a long walk through the list.
    m_Entries.clear();
    m_Movers.clear();
    m_Large.clear();
    float maxSpan = 0.0f;
    const float jump = std::max(1.0f, 4.0f * m_MaxSpan);
    for (uint32_t id : m_Order) {
        const Entry e = Placed(bounds[id], id);
        const float before = m_PrevMin[id];
        m_PrevMin[id] = e.min;
        if (e.max - e.min > kLargeSpan) {
            m_Large.push_back(e);
            continue;
        }
        maxSpan = std::max(maxSpan, e.max - e.min);
        if (resort || !(std::abs(e.min - before) <= jump))
            m_Movers.push_back(e);
        else
            m_Entries.push_back(e);
    }
    m_MaxSpan = maxSpan;
    auto byMin = [](const Entry& a, const Entry& b) { return a.min < b.min; };
    for (size_t i = 1; i < m_Entries.size(); ++i) {  // insertion sort: nearly in order already
        if (!(m_Entries[i].min < m_Entries[i - 1].min)) continue;
        const Entry e = m_Entries[i];
        size_t j = i;
        while (j > 0 && e.min < m_Entries[j - 1].min) {
            m_Entries[j] = m_Entries[j - 1];
            --j;
        }
        m_Entries[j] = e;
    }
    if (!m_Movers.empty()) {
        std::sort(m_Movers.begin(), m_Movers.end(), byMin);
        m_Merged.resize(m_Entries.size() + m_Movers.size());
        std::merge(m_Entries.begin(), m_Entries.end(), m_Movers.begin(), m_Movers.end(), m_Merged.begin(),
                   byMin);
        m_Entries.swap(m_Merged);
    }

    m_Order.clear();
    for (const Entry& e : m_Entries)
        m_Order.push_back(e.id);
    for (const Entry& e : m_Large)
        m_Order.push_back(e.id);
    Pack();
    // The table serves only look-ups; without queriers ForEachOverlap falls back to a search.
    if (queriers.empty()) {
        m_Buckets.clear();
        m_BucketScale = 0.0f;
    } else {
        BuildBuckets();
    }
}

void SweepAndPrune::BuildBuckets() {
    const size_t n = m_ReachA.size();
    m_Buckets.clear();
    m_BucketScale = 0.0f;
    if (n == 0) return;
    const float first = m_ReachA.front(), range = m_ReachA.back() - first;
    if (!(range > 0.0f) || !std::isfinite(range)) return;
    // A few buckets an entry, so that a start is rarely more than an entry before the first reaching one.
    const size_t buckets = n * kBucketsPerEntry;
    m_BucketScale = static_cast<float>(buckets) / range;
    if (!std::isfinite(m_BucketScale) || !(m_BucketScale > 0.0f)) {
        m_BucketScale = 0.0f;
        return;
    }
    // Bucket b holds the values whose scaled distance from the first lies in [b, b + 1); its start is the
    // first entry whose own scaled distance reaches b. The distance grows with the value however it is
    // rounded, and both sides compute it the same way, so no entry reaching a value in bucket b (or in a
    // later one, for the last) lies before that start.
    m_Buckets.resize(buckets);
    m_ReachFirst = first;
    m_LastBucket = static_cast<float>(buckets - 1);
    size_t i = 0;
    for (size_t b = 0; b < buckets; ++b) {
        while (i < n && (m_ReachA[i] - first) * m_BucketScale < static_cast<float>(b))
            ++i;
        m_Buckets[b] = static_cast<uint32_t>(i);
    }
}

void SweepAndPrune::Pack() {
    const size_t n = m_Entries.size();
    for (auto* v : {&m_MinA, &m_MaxA, &m_Min1, &m_Max1, &m_Min2, &m_Max2})
        v->resize(n + kPad);
    m_Ids.resize(n + kPad);
    m_ReachA.resize(n);
    float reach = -INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = m_Entries[i];
        reach = std::max(reach, e.max);
        m_ReachA[i] = reach;
        m_MinA[i] = e.min, m_MaxA[i] = e.max;
        m_Min1[i] = e.min1, m_Max1[i] = e.max1;
        m_Min2[i] = e.min2, m_Max2[i] = e.max2;
        m_Ids[i] = e.id;
    }
    // NaN fails every comparison: the padding reaches nothing and ends every sweep.
    for (size_t i = n; i < n + kPad; ++i) {
        m_MinA[i] = m_MaxA[i] = m_Min1[i] = m_Max1[i] = m_Min2[i] = m_Max2[i] = NAN;
        m_Ids[i] = 0;
    }
}

}  // namespace Platform
