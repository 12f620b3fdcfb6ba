/*
 * Checks how an upgrade's step table is walked: m_CurrentValueIndex selects the current step,
 * IncrementValue moves it up one until the last, and lookups outside the table give null.
 * ClampIndex is the one call here that corrects an index instead of refusing it.
 */
#include <gtest/gtest.h>

#include "data/remote/IncrementalProperty.h"
#include "platform/World.h"
#include "support/LogCapture.h"

using Corvane::IncrementalIdle::IncrementalProperty;

namespace {
IncrementalProperty ThreeSteps() {
    IncrementalProperty property;
    property.m_Id = "Power";
    property.m_Values = {{0, 1.0f}, {100, 2.0f}, {250, 3.0f}};
    return property;
}
}  // namespace

TEST(IncrementalProperty, ClampIndexKeepsIndexesInsideTheTable) {
    const IncrementalProperty property = ThreeSteps();
    // Below the table gives 0 and beyond it the last index, so 3 and 1000 both become 2.
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {-1, 0}, {0, 0}, {2, 2}, {3, 2}, {1000, 2}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(property.ClampIndex(index), expected) << index;
    // An empty table also gives 0, though it has no step there, so the result alone does not prove
    // a step exists.
    EXPECT_EQ(IncrementalProperty{}.ClampIndex(4), 0);
}

TEST(IncrementalProperty, StepsAreReachedUpToTheTop) {
    Platform::World world;
    IncrementalProperty property = ThreeSteps();
    ASSERT_NE(property.GetNextValue(), nullptr);
    EXPECT_EQ(property.GetNextValue()->m_Cost, 100);
    EXPECT_TRUE(property.IncrementValue());
    EXPECT_TRUE(property.IncrementValue());
    EXPECT_EQ(property.GetCurrentValue()->m_Value, 3.0f);
    EXPECT_EQ(property.GetNextValue(), nullptr);

    TestSupport::LogCapture log;
    EXPECT_FALSE(property.IncrementValue());
    EXPECT_EQ(property.m_CurrentValueIndex, 2);
    EXPECT_TRUE(log.Contains("[Power] Value has reached max value"));
}

TEST(IncrementalProperty, IndexesOutsideTheTableReadAsNoStep) {
    Platform::World world;
    IncrementalProperty property = ThreeSteps();
    // Set directly, past the last index 2: the getters do not clamp, and callers must be ready for
    // null.
    property.m_CurrentValueIndex = 5;
    EXPECT_EQ(property.GetCurrentValue(), nullptr);
    EXPECT_EQ(property.GetNextValue(), nullptr);
    EXPECT_EQ(property.GetValue(-1), nullptr);
    EXPECT_FALSE(property.IncrementValue());
    EXPECT_EQ(IncrementalProperty{}.GetCurrentValue(), nullptr);
}
