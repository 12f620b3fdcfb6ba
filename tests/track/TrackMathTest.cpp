/*
 * Checks that CeilToInt rounds toward positive infinity and gives floats that no int32_t can hold
 * a defined result: the nearest limit when out of range, zero for NaN.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "track/TrackMath.h"

using Corvane::RunnerGenerator::CeilToInt;

namespace {

TEST(TrackMath, CeilToIntRoundsUpAndStaysInRange) {
    EXPECT_EQ(CeilToInt(1.2f), 2);
    EXPECT_EQ(CeilToInt(1.5f), 2);
    EXPECT_EQ(CeilToInt(2.0f), 2);
    EXPECT_EQ(CeilToInt(-1.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(CeilToInt(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CeilToInt(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
