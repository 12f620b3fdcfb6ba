/*
 * Checks the geometry of spline paths and the component that moves an object along them. Positions
 * on a path are given as a fraction of its length from 0 to 1, and the Local methods work in the
 * path's own coordinates while the others go through its transform. The follower tests run frames
 * of 0.1 s, so each expected position is speed times elapsed time divided by the track length of
 * 30.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"

using namespace Platform;

namespace {

class SplineFixture : public ::testing::Test {
protected:
    SplineFixture() {
        world.Scenes().CreateScene("Main");
        path = world.CreateObject("Track")->AddComponent<SplinePath>();
        // A straight track 30 units long along +z.
        path->ControlPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
    }
    // Declared before the host, which is built from it: members are initialised in declaration
    // order.
    World world;
    HeadlessHost host{world, 0.1f};
    SplinePath* path = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(SplineFixture, PassesThroughItsPointsAndMeasuresByLength) {
    EXPECT_NEAR(path->Length(), 30.0f, 1e-3f);
    ExpectNear(path->EvaluateLocal(0.0f).position, {0, 0, 0});
    // Half of 30 units is 15, so the fraction measures distance along the track.
    ExpectNear(path->EvaluateLocal(0.5f).position, {0, 0, 15});
    ExpectNear(path->EvaluateLocal(1.0f).position, {0, 0, 30});
    // Out of range and not-a-number percents are clamped to the path.
    ExpectNear(path->EvaluateLocal(2.0f).position, {0, 0, 30});
    // NaN fails every comparison, so an ordinary range check could let it through. It is expected
    // to land on the start.
    ExpectNear(path->EvaluateLocal(std::nanf("")).position, {0, 0, 0});
}

TEST_F(SplineFixture, CurvedPathGoesThroughEveryControlPoint) {
    path->ControlPoints = {{0, 0, 0}, {5, 0, 10}, {0, 0, 20}, {-5, 0, 30}};
    for (const glm::vec3& point : path->ControlPoints) {
        // Starts outside the valid range, so the later check proves that the call wrote it.
        float percent = -1.0f;
        const glm::vec3 nearest = path->NearestPointLocal(point, &percent);
        ExpectNear(nearest, point, 0.05f);
        EXPECT_GE(percent, 0.0f);
    }
    // The straight chords alone add up to 3 x 11.18, about 33.5, so a path through all the points
    // must exceed 30.
    EXPECT_GT(path->Length(), 30.0f);
}

TEST_F(SplineFixture, NearestPointAndOrientationInTheSplinesOwnCoordinates) {
    // Moves the path object only. The Local queries must give the same answers as at the origin,
    // while Project and Evaluate must include the shift of 100.
    path->GetTransform()->SetPosition({100, 0, 0});
    float percent = 0.0f;
    // The query point lies off the track by 1 in x and 0.5 in y. Its foot is at z = 10, and 10 /
    // 30 gives one third.
    const glm::vec3 nearest = path->NearestPointLocal({1, 0.5f, 10}, &percent);
    ExpectNear(nearest, {0, 0, 10});
    EXPECT_NEAR(percent, 1.0f / 3.0f, 1e-3f);
    // An object turned by the orientation faces along the track: its forward (-Z) is +z here.
    const glm::quat q = path->OrientationLocal(percent);
    ExpectNear(q * glm::vec3(0, 0, -1), {0, 0, 1});
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
    // The world form goes through the path's transform.
    EXPECT_NEAR(path->Project({101, 0, 10}), 1.0f / 3.0f, 1e-3f);
    ExpectNear(path->Evaluate(percent).position, {100, 0, 10});
}

TEST_F(SplineFixture, TravelClampsOnOpenPathsAndWrapsOnClosedOnes) {
    // 0.5 is 15 units in, and 3 more gives 18 / 30 = 0.6. The next two would reach 37 and -7
    // units, so they stop at the ends.
    EXPECT_NEAR(path->Travel(0.5f, 3.0f), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(path->Travel(0.9f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(path->Travel(0.1f, -10.0f), 0.0f);
    path->ControlPoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Closing adds the stretch from the last point back to the first, so the length must be taken
    // after this.
    path->Closed = true;
    const float length = path->Length();
    // 0.9 + 0.2 = 1.1, which wraps to 0.1.
    EXPECT_NEAR(path->Travel(0.9f, 0.2f * length), 0.1f, 1e-3f);
    ExpectNear(path->EvaluateLocal(1.0f).position, {0, 0, 0}, 1e-3f);
}

TEST_F(SplineFixture, DegeneratePathsAreSafe) {
    path->ControlPoints = {};
    EXPECT_FLOAT_EQ(path->Length(), 0.0f);
    ExpectNear(path->EvaluateLocal(0.5f).position, {0, 0, 0});
    EXPECT_FLOAT_EQ(path->ProjectLocal({1, 2, 3}), 0.0f);
    path->ControlPoints = {{4, 5, 6}};
    ExpectNear(path->EvaluateLocal(0.7f).position, {4, 5, 6});
    // A single point has no length, so distance cannot be turned into a fraction. The result is 0
    // and even the starting 0.2 is not kept.
    EXPECT_FLOAT_EQ(path->Travel(0.2f, 5.0f), 0.0f);
}

TEST_F(SplineFixture, FollowerAdvancesBySpeedAndSitsAtItsOffsetRadius) {
    GameObject* runner = world.CreateObject("Runner");
    auto* follower = runner->AddComponent<SplineFollower>();
    follower->Spline = path;
    follower->OffsetRadius = 2.0f;
    follower->RelativePosition = 0.5f;
    // The speed has not been set, yet the first frame already places the object: halfway is z =
    // 15, and the radius lifts it 2 along the track's up direction.
    host.RunFrames(1);
    ExpectNear(runner->GetTransform()->Position(), {0, 2, 15});
    follower->Speed = 3.0f;
    host.RunFrames(10);  // 3 units in 1 s
    EXPECT_NEAR(follower->RelativePosition, 0.6f, 1e-3f);
    ExpectNear(runner->GetTransform()->Position(), {0, 2, 18});
    ExpectNear(runner->GetTransform()->Forward(), {0, 0, 1});
}

TEST_F(SplineFixture, FollowerStopsAtTheEndOnceAndLoopsWhenAsked) {
    GameObject* runner = world.CreateObject("Runner");
    auto* follower = runner->AddComponent<SplineFollower>();
    follower->Spline = path;
    follower->RelativePosition = 0.9f;
    follower->Speed = 30.0f;
    int arrivals = 0;
    follower->EndReached.Connect([&] { ++arrivals; });
    // At 30 units per second a frame covers 3 units, so the first frame goes from 27 to the end at
    // 30. The other four must not announce the arrival again.
    host.RunFrames(5);
    EXPECT_FLOAT_EQ(follower->RelativePosition, 1.0f);
    EXPECT_EQ(arrivals, 1);
    follower->WrapMode = SplineFollower::WrapModes::Loop;
    // Continuing from 1.0, one frame adds 3 / 30 and wraps to 0.1. Crossing the end counts as a
    // second arrival.
    host.RunFrames(1);
    EXPECT_NEAR(follower->RelativePosition, 0.1f, 1e-3f);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFixture, AStandingFollowerLeavesItsObjectAlone) {
    GameObject* runner = world.CreateObject("Runner");
    auto* follower = runner->AddComponent<SplineFollower>();
    follower->Spline = path;
    host.RunFrames(1);
    // The first frame has placed the object. Since the follower does not move afterwards, it must
    // not overwrite a position set by other code.
    runner->GetTransform()->SetPosition({5, 5, 5});
    host.RunFrames(3);
    ExpectNear(runner->GetTransform()->Position(), {5, 5, 5});
}
