#pragma once
// Puts the pairs that begin contact in a step into the order their enter calls go out in: by the serial
// of the earlier-created collider, then by the other's. Thousands begin in a busy step, so this is a
// byte-wise radix sort rather than a comparison sort: its cost grows with the number of pairs, not with
// that number times its logarithm, and it reads the keys stored in the pairs instead of looking them up.
// Only the bytes in which the serials of this step's pairs differ are sorted on (the serials of one
// level's colliders lie a few thousand apart), so a step usually takes four passes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Platform {

struct BeginningPair {
    uint64_t serialA = 0, serialB = 0;  // serialA < serialB
    uint32_t a = 0, b = 0;              // their proxy indices
};

namespace PairSortDetail {

// One stable counting pass on byte `shift / 8` of (key - base).
template <class Key>
void Pass(const std::vector<BeginningPair>& from, std::vector<BeginningPair>& to, Key key, uint64_t base,
          int shift) {
    std::array<uint32_t, 256> start{};
    for (const BeginningPair& p : from)
        ++start[((key(p) - base) >> shift) & 0xFF];
    uint32_t sum = 0;
    for (uint32_t& s : start) {
        const uint32_t n = s;
        s = sum;
        sum += n;
    }
    for (const BeginningPair& p : from)
        to[start[((key(p) - base) >> shift) & 0xFF]++] = p;
}

// Every byte pass the range [base, base + span] needs, least significant first, ending in `pairs`.
template <class Key>
void SortOn(std::vector<BeginningPair>& pairs, std::vector<BeginningPair>& scratch, Key key) {
    uint64_t lo = key(pairs.front()), hi = lo;
    for (const BeginningPair& p : pairs) {
        lo = std::min(lo, key(p));
        hi = std::max(hi, key(p));
    }
    const uint64_t span = hi - lo;
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
        Pass(pairs, scratch, key, lo, shift);
        pairs.swap(scratch);
    }
}

}  // namespace PairSortDetail

// scratch is working space kept by the caller so that a step allocates nothing.
inline void SortBeginningPairs(std::vector<BeginningPair>& pairs, std::vector<BeginningPair>& scratch) {
    if (pairs.size() < 2) return;
    if (pairs.size() <= 32) {  // a handful: the passes' tables would cost more than the sort
        std::sort(pairs.begin(), pairs.end(), [](const BeginningPair& x, const BeginningPair& y) {
            return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
        });
        return;
    }
    scratch.resize(pairs.size());
    // Least significant key first: the stable passes on serialA keep the serialB order within each.
    PairSortDetail::SortOn(pairs, scratch, [](const BeginningPair& p) { return p.serialB; });
    PairSortDetail::SortOn(pairs, scratch, [](const BeginningPair& p) { return p.serialA; });
}

}  // namespace Platform
