/*
 * Checks an in-place shuffle for what it must keep, the elements, and for how evenly it orders
 * them. The fairness tests count outcomes over thousands of runs and compare them with the
 * expected share. The fixture seeds the global random generator before each test, so the draws
 * repeat and the tolerances do not fail at random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Utilities.h"
#include "platform/Random.h"

namespace {

using Corvane::Core::Utilities::Utilities;

class ShuffleTest : public testing::Test {
protected:
    void SetUp() override { Platform::Random::Seed(2024); }
};

TEST_F(ShuffleTest, ShortListsAreLeftAsTheyAre) {
    std::vector<int> empty;
    Utilities::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    Utilities::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(ShuffleTest, KeepsEveryElement) {
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<std::string> shuffled = names;
    Utilities::Shuffle(shuffled);
    // Without this check a shuffle that did nothing would pass the sorted comparison below.
    EXPECT_NE(shuffled, names) << "with this seed ten elements do not come back in order";
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, names);
}

TEST_F(ShuffleTest, TwoElementsSwapHalfTheTime) {
    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int run = 0; run < kRuns; ++run) {
        std::array<int, 2> pair{1, 2};
        Utilities::Shuffle(pair);
        swapped += pair[0] == 2;
    }
    // Within about four standard deviations (sqrt(4000 / 4) ≈ 32) of one half.
    EXPECT_NEAR(swapped, kRuns / 2, 130);
}

TEST_F(ShuffleTest, EveryOrderOfThreeIsEquallyLikely) {
    // A draw from [i + 1, n) or from [0, n) instead of [i, n) makes some orders rarer than others.
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list{1, 2, 3};
        Utilities::Shuffle(list);
        ++seen[list];
    }
    // Three elements have 3! = 6 orders. An order that never came up has no entry in the map, so
    // the loop below would not notice it.
    ASSERT_EQ(seen.size(), 6u);
    // Each order expects 6000 / 6 = 1000 hits. The standard deviation is sqrt(6000 * 1/6 * 5/6) ≈
    // 29, so 150 is about five of them.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kRuns / 6, 150) << order[0] << order[1] << order[2];
}

TEST_F(ShuffleTest, TheSameSeedGivesTheSameOrder) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> second = first;
    Platform::Random::Seed(99);
    Utilities::Shuffle(first);
    // The first shuffle has moved the generator on, so it needs the seed again.
    Platform::Random::Seed(99);
    Utilities::Shuffle(second);
    EXPECT_EQ(first, second);
}

}  // namespace
