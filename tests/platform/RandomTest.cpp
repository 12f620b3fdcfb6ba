// The shared random generator: seeded runs repeat, and each mapping stays inside its range.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

using namespace Platform;

namespace {

// Reseeding on each call makes the result depend on the seed and the count alone, not on what an
// earlier test drew from the shared generator.
std::vector<float> Draw(uint32_t seed, int count) {
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::Range(-5.0f, 5.0f));
    return values;
}

TEST(RandomGenerator, TheSameSeedRepeatsTheSameSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    // Without this check a Seed that ignored its argument would still pass the equality above.
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    Random::Seed(7);
    EXPECT_EQ(Random::CurrentSeed(), 7u);
    // The raw engine is the standard one, so these numbers hold on every platform.
    Random::Seed(5489u);
    // 5489 is the default seed of std::mt19937, and 3499211612 is the first number that engine
    // gives from it.
    EXPECT_EQ(Random::NextUInt(), 3499211612u);
}

struct FloatRange {
    float min;
    float max;
};

TEST(RandomGenerator, FloatsStayInsideTheClosedRange) {
    const FloatRange ranges[] = {{0.0f, 1.0f},     {-1.0f, 1.0f},      {-0.3f, 0.7f},
                                 {100.0f, 100.5f}, {5.0f, 5.0f},       {-1e-6f, 523.77f},
                                 {2.0f, -2.0f},    {-1000.0f, 999.9f}, {0.1f, 1e7f}};
    Random::Seed(1);
    for (const FloatRange& r : ranges) {
        SCOPED_TRACE(std::to_string(r.min) + " .. " + std::to_string(r.max));
        // The ends are sorted first because one pair is given in reverse: 2 and -2 must give
        // values from -2 to 2.
        const float low = std::min(r.min, r.max);
        const float high = std::max(r.min, r.max);
        // Both extremes start at the opposite end, so a generator stuck at the high end leaves
        // seenLow at high and fails the spread check.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(r.min, r.max);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(seenLow, low + (high - low) * 0.01f + 1e-6f);
        // For 0 to 1 the largest draw must pass about 0.99. The extra 1e-6 keeps the strict
        // comparison true for 5 to 5, where seenHigh equals high.
        EXPECT_GT(seenHigh, high - (high - low) * 0.01f - 1e-6f);
    }
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// The expected ends are spelled out because max - 1 is wrong for empty and reversed ranges: 9 to 1
// must give 9 on each draw.
struct IntRange {
    int32_t min;
    int32_t max;
    int32_t expectedLow;
    int32_t expectedHigh;  // inclusive
};

TEST(RandomGenerator, IntegersStayInsideTheHalfOpenRange) {
    const IntRange ranges[] = {
        {0, 2, 0, 1},
        {-3, 3, -3, 2},
        {5, 6, 5, 5},
        {4, 4, 4, 4},  // empty: min
        {9, 1, 9, 9},  // reversed: min
        {INT32_MIN, INT32_MIN + 3, INT32_MIN, INT32_MIN + 2},
        {INT32_MAX - 3, INT32_MAX, INT32_MAX - 3, INT32_MAX - 1},
    };
    Random::Seed(3);
    for (const IntRange& r : ranges) {
        SCOPED_TRACE(std::to_string(r.min) + " .. " + std::to_string(r.max));
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Random::Range(r.min, r.max);
            ASSERT_GE(v, r.expectedLow);
            ASSERT_LE(v, r.expectedHigh);
            seen.insert(v);
        }
        // The set is sorted, so its first and last elements are the smallest and largest values
        // seen. The widest row has six values, so 2000 draws reach both ends.
        EXPECT_EQ(*seen.begin(), r.expectedLow);
        EXPECT_EQ(*seen.rbegin(), r.expectedHigh);
    }
    // The whole int range works without overflow.
    for (int i = 0; i < 1000; ++i)
        (void)Random::Range(INT32_MIN, INT32_MAX);
}

TEST(RandomGenerator, PointsInsideTheUnitCircleCoverIt) {
    Random::Seed(11);
    int quadrant[4] = {0, 0, 0, 0};
    int outerRing = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = Random::InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        // The x sign adds 1 and the y sign adds 2, so (-0.2, 0.5) counts in quadrant 2.
        ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        if (r2 > 0.25f) ++outerRing;  // outside radius 0.5: three quarters of a uniform disc
    }
    for (int q : quadrant)
        EXPECT_NEAR(q, count / 4, count / 20);
    // Expects 15000 of 20000, give or take 1000. Picking the radius evenly instead of by area
    // would put about 10000 here and fail.
    EXPECT_NEAR(outerRing, count * 3 / 4, count / 20);
}

}  // namespace
