#include "platform/physics/PairIndex.h"

#include <map>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(PairIndexTest, FindsWhatWasSetAndForgetsWhatWasErased) {
    PairIndex index;
    EXPECT_EQ(index.Find(1, 2), PairIndex::kNone);
    index.Set(1, 2, 7);
    index.Set(2, 1, 8);  // the order of the serials matters
    EXPECT_EQ(index.Find(1, 2), 7u);
    EXPECT_EQ(index.Find(2, 1), 8u);
    index.Set(1, 2, 9);
    EXPECT_EQ(index.Find(1, 2), 9u);
    EXPECT_EQ(index.Size(), 2u);
    index.Erase(1, 2);
    index.Erase(5, 6);  // absent: nothing happens
    EXPECT_EQ(index.Find(1, 2), PairIndex::kNone);
    EXPECT_EQ(index.Find(2, 1), 8u);
    index.Clear();
    EXPECT_EQ(index.Find(2, 1), PairIndex::kNone);
    EXPECT_EQ(index.Size(), 0u);
}

// Many sets and erases over a small key range, so probe runs collide, wrap around the table's end
// and get holes pulled shut: every lookup must agree with an ordinary map at every point.
TEST(PairIndexTest, AgreesWithAMapThroughChurn) {
    PairIndex index;
    std::map<std::pair<uint64_t, uint64_t>, uint32_t> expected;
    std::mt19937 random(12345);
    std::uniform_int_distribution<uint64_t> serial(1, 60);
    for (uint32_t round = 0; round < 20000; ++round) {
        const uint64_t a = serial(random), b = serial(random);
        if (random() % 3 == 0) {
            index.Erase(a, b);
            expected.erase({a, b});
        } else {
            index.Set(a, b, round);
            expected[{a, b}] = round;
        }
        if (round % 997 == 0) {
            for (uint64_t x = 1; x <= 60; ++x)
                for (uint64_t y = 1; y <= 60; ++y) {
                    const auto it = expected.find({x, y});
                    ASSERT_EQ(index.Find(x, y), it == expected.end() ? PairIndex::kNone : it->second)
                        << "pair " << x << "," << y << " at round " << round;
                }
        }
        ASSERT_EQ(index.Size(), expected.size());
    }
}

}  // namespace
}  // namespace Platform
