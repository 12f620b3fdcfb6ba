/*
 * Exercises the general helpers one at a time: vectors and lists, random picks, clock and screen
 * scale, then transforms, world size and copies of assets. Helpers that need no world are tested
 * as plain functions, and the rest get one from the core fixture. The random tests seed the global
 * generator first, so their draws repeat. Where a helper has nothing to work with, the tests
 * expect a fixed fallback, such as 0, an empty optional or a default asset, in some cases with a
 * log entry.
 */
#include "core/Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "CoreTestSupport.h"
#include "core/HapticSettings.h"
#include "platform/AssetDatabase.h"
#include "platform/Camera.h"
#include "platform/Transform.h"
#include "platform/services/Services.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Settings::HapticSettings;
using Corvane::Core::Utilities::Utilities;
using Platform::LogKind;
using TestSupport::LogCapture;
using Axis = Utilities::Axis;

// Compares by component, so a failure names the axis, and allows for float rounding. Failures are
// reported at the lines in here and not at the caller's.
void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(UtilitiesToolbox, Vector3Clamp) {
    ExpectVec3(Utilities::Vector3Clamp({-5, 0.5f, 9}, 0.0f, 1.0f), {0, 0.5f, 1});
    // Here each component has its own bounds: -5 is raised to -1, 0.5 is raised to 1, and 9 is cut
    // to 3.
    ExpectVec3(Utilities::Vector3Clamp({-5, 0.5f, 9}, glm::vec3(-1, 1, 0), glm::vec3(1, 2, 3)), {-1, 1, 3});
}

TEST(UtilitiesToolbox, EditAxisReplacesOnlyThatComponent) {
    const glm::vec3 v{1, 2, 3};
    ExpectVec3(Utilities::EditAxis(v, Axis::x, 9), {9, 2, 3});
    ExpectVec3(Utilities::EditAxis(v, Axis::y, 9), {1, 9, 3});
    ExpectVec3(Utilities::EditAxis(v, Axis::z, 9), {1, 2, 9});
    // Pins the numbers behind the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Axis::x), 0);
    EXPECT_EQ(static_cast<int>(Axis::y), 1);
    EXPECT_EQ(static_cast<int>(Axis::z), 2);
}

TEST(UtilitiesToolbox, GetPercent) {
    EXPECT_FLOAT_EQ(Utilities::GetPercent(1, 4), 25.0f);
    // The result is not capped at 100: 3 of 2 is 150.
    EXPECT_FLOAT_EQ(Utilities::GetPercent(3, 2), 150.0f);
    EXPECT_FLOAT_EQ(Utilities::GetPercent(0, 7), 0.0f);
    EXPECT_FLOAT_EQ(Utilities::GetPercent(5, 0), 0.0f) << "a total of 0 gives 0, not infinity";
}

TEST(UtilitiesToolbox, GetNextAndGetPrevious) {
    // The item b is at index 1 and again at 3. The search stops at index 1, so its next is c and
    // its previous is a.
    const std::vector<std::string> list{"a", "b", "c", "b"};
    EXPECT_EQ(Utilities::GetNext(list, "a"), std::optional<std::string>("b"));
    EXPECT_EQ(Utilities::GetNext(list, "b"), std::optional<std::string>("c")) << "first occurrence";
    EXPECT_EQ(Utilities::GetPrevious(list, "b"), std::optional<std::string>("a")) << "first occurrence";
    EXPECT_EQ(Utilities::GetPrevious(list, "c"), std::optional<std::string>("b"));
    // There is no wrap-around: the last item has no next and the first no previous. An unknown
    // item and an empty list give nullopt as well.
    EXPECT_EQ(Utilities::GetNext(std::vector<int>{1, 2, 3}, 3), std::nullopt);
    EXPECT_EQ(Utilities::GetPrevious(std::vector<int>{1, 2, 3}, 1), std::nullopt);
    EXPECT_EQ(Utilities::GetNext(list, "z"), std::nullopt);
    EXPECT_EQ(Utilities::GetPrevious(list, "z"), std::nullopt);
    EXPECT_EQ(Utilities::GetNext(std::vector<int>{}, 1), std::nullopt);
}

TEST(UtilitiesToolbox, AddIfNotExists) {
    std::vector<int> list{1, 2};
    Utilities::AddIfNotExists(list, 2);
    Utilities::AddIfNotExists(list, 3);
    Utilities::AddIfNotExists(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(UtilitiesToolbox, RandomPicksStayInsideTheirRanges) {
    Platform::Random::Seed(7);
    const std::vector<int> list{10, 20, 30};
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 600; ++i) {
        const int picked = Utilities::GetRandomItemFromList(list);
        ASSERT_TRUE(picked == 10 || picked == 20 || picked == 30);
        // Maps 10, 20 and 30 to the indices 0, 1 and 2.
        ++counts[static_cast<size_t>(picked / 10 - 1)];
        const glm::vec3 v = Utilities::RandomVector3(-2.0f, 3.0f);
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(v[c], -2.0f);
            ASSERT_LE(v[c], 3.0f);
        }
    }
    // 600 draws over three items average 200 each with a standard deviation of about 12, so a fair
    // pick stays far above 120.
    for (int count : counts)
        EXPECT_GT(count, 120) << "every element gets chosen";
    const std::array<int, 1> single{5};
    EXPECT_EQ(Utilities::GetRandomItemFromArray(single), 5);
}

TEST(UtilitiesToolbox, RandomPicksSkipExcludedItems) {
    Platform::Random::Seed(8);
    const std::vector<int> list{1, 2, 3, 2};
    const std::vector<int> excluded{1, 3};
    for (int i = 0; i < 200; ++i) {
        // Excluding 2 rules out both of its copies and leaves 1 and 3. Excluding 1 and 3 leaves
        // only the 2s, so the result is certain in the next two checks.
        ASSERT_NE(Utilities::GetRandomItemFromList(list, 2), 2);
        ASSERT_EQ(Utilities::GetRandomItemFromList(list, excluded), 2);
        ASSERT_EQ(Utilities::GetRandomItemFromArray(list, excluded), 2);
    }
}

TEST(UtilitiesToolbox, RandomPickFromNothingIsLoggedAndGivesADefault) {
    LogCapture log;
    // The fallback is a default-constructed item. For int that is 0, which a caller cannot tell by
    // value from a 0 that was in the list.
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("empty", LogKind::Error));
    // Drawing again until an allowed item comes could never end here.
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<std::string>{"x", "x"}, "x"), "");
    // The exclusions cover the whole list, in another order, so nothing is left to pick.
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{1, 2}, std::vector<int>{2, 1}), 0);
    EXPECT_EQ(Utilities::GetRandomItemFromList(std::vector<int>{}, 4), 0);
    // One error for each of the four failed picks above.
    EXPECT_EQ(log.Count(LogKind::Error), 4u);
}

TEST(UtilitiesToolbox, SystemTimeIsWallClockMilliseconds) {
    const double before =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Read after the first sample, so it may not be smaller; the minute of room below allows for a
    // slow machine.
    const double now = Utilities::SystemTimeInMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60'000.0);
    // Time since the epoch is of the order of 1e9 in seconds and 1e12 in milliseconds, so this
    // bound tells the two apart.
    EXPECT_GT(now, 1.6e12) << "milliseconds, not seconds";
}

TEST(UtilitiesToolbox, ScreenScaleAgainstTheAuthoredLayout) {
    auto application = std::make_unique<Platform::ApplicationService>();
    application->SetScreen({540, 1200, 300.0f});
    Platform::ServiceSet services;
    services.application = std::move(application);
    // The replaced services apply while this object lives, so it has to stay in scope until both
    // scales are read.
    Platform::ScopedServices scoped(std::move(services));
    // 540 / 1080 = 0.5 and 1200 / 1920 = 0.625, so the layout is authored for 1080 by 1920.
    EXPECT_FLOAT_EQ(Utilities::XScale(), 0.5f);
    EXPECT_FLOAT_EQ(Utilities::YScale(), 0.625f);
}

class UtilitiesTransformTest : public CoreTest::CoreFixture {
protected:
    // Gives a child whose local and world positions differ unless the parent is at the origin, so
    // a helper that mixes up the two spaces is noticed. The reference is valid only while the
    // world keeps the child.
    Platform::Transform& MakeChild(const glm::vec3& parentPosition, const glm::vec3& localPosition) {
        Platform::GameObject* parent = world.CreateObject("Parent");
        parent->GetTransform()->SetPosition(parentPosition);
        Platform::GameObject* child = world.CreateObject("Child", parent->GetTransform());
        child->GetTransform()->SetLocalPosition(localPosition);
        return *child->GetTransform();
    }
};

TEST_F(UtilitiesTransformTest, LerpPositionsMoveAFractionOfTheWayClamped) {
    Platform::Transform& t = MakeChild({10, 0, 0}, {0, 0, 0});
    Utilities::LerpLocalPosition(t, {4, 0, 0}, 0.25f);
    ExpectVec3(t.LocalPosition(), {1, 0, 0});
    // The fraction is clamped to 0..1. Unclamped, 3 would overshoot to 1 + 3 * 3 = 10, and the -1
    // below would move away from the target, to 8.
    Utilities::LerpLocalPosition(t, {4, 0, 0}, 3.0f);
    ExpectVec3(t.LocalPosition(), {4, 0, 0});
    Utilities::LerpLocalPosition(t, {0, 0, 0}, -1.0f);
    ExpectVec3(t.LocalPosition(), {4, 0, 0});

    Utilities::LerpPosition(t, {0, 0, 0}, 0.5f);  // world (14, 0, 0) halfway to the origin
    ExpectVec3(t.Position(), {7, 0, 0});
    // World 7 minus the parent's 10 gives -3; the parent itself has not moved.
    ExpectVec3(t.LocalPosition(), {-3, 0, 0});
}

TEST_F(UtilitiesTransformTest, LerpLocalRotationMovesEachAngleWithoutTakingTheShortWay) {
    Platform::Transform& t = MakeChild({0, 0, 0}, {0, 0, 0});
    t.SetLocalEulerAngles({0, 350, 0});
    Utilities::LerpLocalRotation(t, {0, 10, 0}, 0.5f);
    // The angles are blended as plain numbers: (350 + 10) / 2 = 180. The short way across 360
    // would end at 0.
    EXPECT_NEAR(t.LocalEulerAngles().y, 180.0f, 1e-2f);
    Utilities::LerpLocalRotation(t, {0, 90, 0}, 2.0f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(UtilitiesTransformTest, LerpRotationInterpolatesTheWorldRotation) {
    Platform::Transform& t = MakeChild({0, 0, 0}, {0, 0, 0});
    // The parent's turn keeps local and world rotation apart: a world angle of 45 is 15 locally,
    // so blending in the wrong space would miss the expected value.
    t.GetGameObject()->GetTransform()->Parent()->SetEulerAngles({0, 30, 0});
    t.SetEulerAngles({0, 0, 0});
    Utilities::LerpRotation(t, {0, 90, 0}, 0.5f);
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-2f);
    // A fraction above 1 stops at the target here too.
    Utilities::LerpRotation(t, {0, 90, 0}, 5.0f);
    EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(UtilitiesTransformTest, WorldSizeFollowsTheMainCamera) {
    LogCapture log;
    EXPECT_EQ(Utilities::WorldWidth(), 0.0f);
    EXPECT_EQ(Utilities::WorldHeight(), 0.0f);
    // Without a main camera there is nothing to measure, so both sizes are 0 and a warning is
    // logged.
    EXPECT_TRUE(log.Contains("no main camera", LogKind::Warning));

    Platform::GameObject* object = world.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Platform::Camera>();
    // This is half the visible height, so the height is 2 * 5 = 10 and the width is that times the
    // aspect, 10 * 0.5 = 5.
    camera->orthographicSize = 5.0f;
    camera->aspect = 0.5f;
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 10.0f);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 5.0f);
}

class UtilitiesAssetTest : public CoreTest::CoreFixture {};

TEST_F(UtilitiesAssetTest, CloneCopiesTheAssetUnderANewName) {
    HapticSettings* source = world.Assets().Create<HapticSettings>("Haptics");
    source->m_EditorSoundActive = true;
    HapticSettings* clone = Utilities::Clone(source);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, source);
    EXPECT_EQ(clone->Name(), "Haptics(Clone)");
    EXPECT_TRUE(clone->m_EditorSoundActive);
    clone->m_EditorSoundActive = false;
    EXPECT_TRUE(source->m_EditorSoundActive) << "the copy is independent";
    // Two assets of this type exist by now, and the lookup has to keep giving the source.
    EXPECT_EQ(HapticSettings::Instance(), source) << "the copy does not replace the original";

    // Save makes a copy as well, but under the unchanged name. The cast shows that a const source
    // is accepted and still gives a copy that can be edited.
    HapticSettings* saved = Utilities::Save(static_cast<const HapticSettings*>(source));
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved, source);
    EXPECT_EQ(saved->Name(), "Haptics");
    EXPECT_TRUE(saved->m_EditorSoundActive);
}

TEST_F(UtilitiesAssetTest, CloneOfNothingLogsAndGivesADefaultAsset) {
    LogCapture log;
    // The type has to be spelled out, because nullptr gives the template nothing to deduce it
    // from.
    HapticSettings* clone = Utilities::Clone<HapticSettings>(nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->m_EditorSoundActive);
    EXPECT_TRUE(
        log.Contains("ScriptableObject was null. Returning default HapticSettings object.", LogKind::Error));
    // Save on null gives an asset too, so callers of either helper get a non-null pointer.
    EXPECT_NE(Utilities::Save<HapticSettings>(nullptr), nullptr);
}

}  // namespace
