#include "platform/physics/PairSort.h"

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace Platform {
namespace {

struct Case {
    const char* name;
    size_t count;
    uint64_t firstSerial;  // serials drawn from [firstSerial, firstSerial + span)
    uint64_t span;
    uint64_t distinctA;  // how many distinct earlier serials the pairs share (ties to order by the other)
};

// Pairs as a step would find them: unique, the earlier-created side first, in no particular order.
std::vector<BeginningPair> MakePairs(const Case& c, uint32_t seed) {
    std::mt19937_64 random(seed);
    std::vector<uint64_t> firsts(c.distinctA);
    for (uint64_t& f : firsts)
        f = c.firstSerial + random() % c.span;
    std::vector<BeginningPair> pairs;
    while (pairs.size() < c.count) {
        const uint64_t a = firsts[random() % firsts.size()];
        const uint64_t b = a + 1 + random() % c.span;
        const bool seen = std::any_of(pairs.begin(), pairs.end(), [&](const BeginningPair& p) {
            return p.serialA == a && p.serialB == b;
        });
        if (seen) continue;
        const auto index = static_cast<uint32_t>(pairs.size());
        pairs.push_back({a, b, index, index + 1000});
    }
    return pairs;
}

auto AsTuples(const std::vector<BeginningPair>& pairs) {
    std::vector<std::tuple<uint64_t, uint64_t, uint32_t, uint32_t>> out;
    for (const BeginningPair& p : pairs)
        out.emplace_back(p.serialA, p.serialB, p.a, p.b);
    return out;
}

TEST(PairSortTest, OrdersByEarlierSerialThenLaterWhateverTheSpreadOfSerials) {
    const Case cases[] = {
        {"empty", 0, 1, 10, 1},
        {"one", 1, 1, 10, 1},
        {"a handful, sorted by comparison", 20, 1, 100, 5},
        {"just past the handful", 33, 1, 100, 5},
        {"one level's serials, a byte pass each", 500, 1, 200, 60},
        {"a busy step, serials thousands apart", 3000, 40000, 20000, 700},
        {"one pickup entered by many", 400, 7, 5000, 1},
        {"a long session: serials in the billions", 1000, 5'000'000'000ull, 3'000'000'000ull, 300},
        {"serials near the top of the range", 200, ~uint64_t{0} / 2, ~uint64_t{0} / 4, 50},
    };
    std::vector<BeginningPair> scratch;  // reused, as the step reuses it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            std::vector<BeginningPair> pairs = MakePairs(c, seed);
            std::vector<BeginningPair> expected = pairs;
            std::sort(expected.begin(), expected.end(), [](const BeginningPair& x, const BeginningPair& y) {
                return std::tie(x.serialA, x.serialB) < std::tie(y.serialA, y.serialB);
            });
            SortBeginningPairs(pairs, scratch);
            // Whole pairs move: the proxy indices stay with their serials.
            EXPECT_EQ(AsTuples(pairs), AsTuples(expected));
        }
    }
}

}  // namespace
}  // namespace Platform
