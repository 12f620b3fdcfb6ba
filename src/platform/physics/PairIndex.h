#pragma once
// Which contact a pair of colliders has, by the pair's two serials. Looked up once for every
// overlapping pair at every physics step, so it is one flat open-addressed table (linear probing,
// at most half full) rather than a node-based map: no allocation per contact, one cache line per probe.
// Serials start at 1, so a slot whose first serial is 0 is free.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class PairIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // The value stored for (a, b), or kNone.
    uint32_t Find(uint64_t a, uint64_t b) const {
        if (m_Slots.empty()) return kNone;
        for (size_t i = Home(a, b);; i = (i + 1) & m_Mask) {
            const Slot& s = m_Slots[i];
            if (s.a == 0) return kNone;
            if (s.a == a && s.b == b) return s.value;
        }
    }

    // Stores value for (a, b), replacing an earlier one.
    void Set(uint64_t a, uint64_t b, uint32_t value) {
        if ((m_Count + 1) * 2 > m_Slots.size()) Grow();
        for (size_t i = Home(a, b);; i = (i + 1) & m_Mask) {
            Slot& s = m_Slots[i];
            if (s.a == 0) {
                s = {a, b, value};
                ++m_Count;
                return;
            }
            if (s.a == a && s.b == b) {
                s.value = value;
                return;
            }
        }
    }

    void Erase(uint64_t a, uint64_t b) {
        if (m_Slots.empty()) return;
        size_t i = Home(a, b);
        for (;; i = (i + 1) & m_Mask) {
            if (m_Slots[i].a == 0) return;
            if (m_Slots[i].a == a && m_Slots[i].b == b) break;
        }
        // Pull later entries of the same probe run back into the hole, so lookups never need
        // markers for removed entries.
        for (size_t j = (i + 1) & m_Mask; m_Slots[j].a != 0; j = (j + 1) & m_Mask) {
            const size_t home = Home(m_Slots[j].a, m_Slots[j].b);
            const bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (reachable) {
                m_Slots[i] = m_Slots[j];
                i = j;
            }
        }
        m_Slots[i] = Slot{};
        --m_Count;
    }

    void Clear() {
        for (Slot& s : m_Slots)
            s = Slot{};
        m_Count = 0;
    }

    size_t Size() const { return m_Count; }

private:
    struct Slot {
        uint64_t a = 0, b = 0;
        uint32_t value = 0;
    };

    size_t Home(uint64_t a, uint64_t b) const {
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h) & m_Mask;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_Mask = m_Slots.size() - 1;
        m_Count = 0;
        for (const Slot& s : old)
            if (s.a != 0) Set(s.a, s.b, s.value);
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
    size_t m_Count = 0;
};

}  // namespace Platform
