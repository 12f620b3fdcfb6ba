/*
 * Checks the shape geometry on its own, with shapes built as plain values and no world or
 * colliders. Overlap is tried on a table of shape pairs in both argument orders, while the casts
 * are compared with distances, normals and points derived by hand. Many numbers sit just to one
 * side of contact, so a coarse bounding test or a wrongly rounded edge would give a different
 * answer. The 2D shapes come from the same builders and have their kind changed afterwards.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Geometry.h"

using namespace Platform::Geometry;

namespace {

// The quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

WorldShape UnitBox(const glm::vec3& c, const glm::quat& q = kIdentity) {
    // Box takes half extents: 0.5 puts the faces half a unit either side of the centre.
    return WorldShape::Box(c, glm::vec3(0.5f), q);
}

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

// Each pair is tested in both orders, because the answer must not depend on which shape comes
// first.
TEST_P(Overlaps, AgreeBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name;
}

// Turned this way, a unit box reaches sqrt(0.5), about 0.707, along x and z instead of 0.5.
const glm::quat kYaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

// The sphere off the corner is 0.3 * sqrt(3), about 0.52, from it, beyond its radius of 0.5. The
// turned box that clears still has overlapping axis-aligned bounds (1.2 - 0.707 is under 0.5), so
// only a test along the turned axes separates the pair. The one whose corner reaches spans 0.5 +
// 0.707 = 1.207, more than the 1.15 between centres. The capsules beside the box edge are about
// 0.424 and 0.283 away, against radii of 0.4 and 0.3.
INSTANTIATE_TEST_SUITE_P(
    Physics, Overlaps,
    ::testing::Values(
        OverlapCase{"spheres touching", WorldShape::Sphere({0, 0, 0}, 1),
                    WorldShape::Sphere({1.99f, 0, 0}, 1), true},
        OverlapCase{"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1),
                    false},
        OverlapCase{"sphere near box face", WorldShape::Sphere({0.9f, 0, 0}, 0.45f), UnitBox({0, 0, 0}),
                    true},
        OverlapCase{"sphere off box corner", WorldShape::Sphere({0.8f, 0.8f, 0.8f}, 0.5f), UnitBox({0, 0, 0}),
                    false},
        OverlapCase{"sphere against capsule side", WorldShape::Sphere({0.9f, 0.5f, 0}, 0.45f),
                    WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), true},
        OverlapCase{"sphere above capsule end", WorldShape::Sphere({0, 2.1f, 0}, 0.5f),
                    WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), false},
        OverlapCase{"boxes sharing a face", UnitBox({0, 0, 0}), UnitBox({0.99f, 0, 0}), true},
        OverlapCase{"turned box clears", UnitBox({0, 0, 0}), UnitBox({1.2f, 0, 1.2f}, kYaw45), false},
        OverlapCase{"turned box corner reaches", UnitBox({0, 0, 0}), UnitBox({1.15f, 0, 0}, kYaw45), true},
        OverlapCase{"box and crossing capsule", UnitBox({0, 0, 0}),
                    WorldShape::Capsule({-3, 0.6f, 0}, {3, 0.6f, 0}, 0.2f), true},
        OverlapCase{"box and capsule past its edge", UnitBox({0, 0, 0}),
                    WorldShape::Capsule({0.8f, 0.8f, -3}, {0.8f, 0.8f, 3}, 0.4f), false},
        OverlapCase{"box and capsule at its edge", UnitBox({0, 0, 0}),
                    WorldShape::Capsule({0.7f, 0.7f, -3}, {0.7f, 0.7f, 3}, 0.3f), true},
        OverlapCase{"crossed capsules", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
                    WorldShape::Capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        OverlapCase{"parallel capsules apart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
                    WorldShape::Capsule({-1, 0.25f, 0}, {1, 0.25f, 0}, 0.1f), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Geometry, RayHitsFacesCylindersAndCaps) {
    CastHit hit;
    ASSERT_TRUE(Raycast(UnitBox({0, 0, -5}, kYaw45), {0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-5f);  // the turned box shows its edge
    // The segment ends are the centres of the caps, so the capsule's top is at y = 1.5, not 1.
    // From y = 5 the downward ray travels 3.5, and the limit of 3.4 below stops just short of it.
    const WorldShape capsule = WorldShape::Capsule({0, -1, -5}, {0, 1, -5}, 0.5f);
    ASSERT_TRUE(Raycast(capsule, {0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ASSERT_TRUE(Raycast(capsule, {0, 5, -5}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(Raycast(capsule, {0, 5, -5}, {0, -1, 0}, 3.4f, hit));
}

TEST(Geometry, SphereCastRoundsTheBoxEdges) {
    // A sphere of radius 0.5 passing 0.3 above the top edge line of a unit box meets the edge itself.
    const WorldShape box = UnitBox({0, 0, 0});
    CastHit hit;
    ASSERT_TRUE(SphereCast(box, {-5, 0.8f, 0}, 0.5f, {1, 0, 0}, 100, hit));
    const float dx = std::sqrt(0.25f - 0.09f);  // centre is this far short of the edge when touching
    // This is 5 - 0.5 - 0.4 = 4.1. A box simply grown by the radius, with square edges, would be
    // met at 4.0.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - dx, 1e-4f);
    // The hit point lies on the box's edge, not at the centre of the sphere.
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // Face on: the plain face.
    ASSERT_TRUE(SphereCast(box, {-5, 0, 0}, 0.5f, {1, 0, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // Passing above the edge's reach misses.
    EXPECT_FALSE(SphereCast(box, {-5, 1.01f, 0}, 0.5f, {1, 0, 0}, 100, hit));
}

TEST(Geometry, BoxCastMeetsBoxesSpheresAndCapsules) {
    const WorldShape caster = WorldShape::Box({0, 0, 0}, glm::vec3(0.5f), kIdentity);
    CastHit hit;
    // The target comes first and the moving box second. Their facing sides are at -4.5 and -0.5,
    // which leaves 4.0 to travel.
    ASSERT_TRUE(BoxCast(UnitBox({0, 0, -5}), caster, {0, 0, -1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
    ASSERT_TRUE(BoxCast(UnitBox({0, 0, -5}, kYaw45), caster, {0, 0, -1}, 100, hit));
    // The turned target shows a vertical edge 0.707 in front of its centre, so the gap is about
    // 3.793.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.5f), 1e-4f);
    ASSERT_TRUE(BoxCast(WorldShape::Sphere({0.7f, 0, -5}, 0.5f), caster, {0, 0, -1}, 100, hit));
    // The sphere is met by the box's vertical edge at x = 0.5: 0.2 off its centre.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - std::sqrt(0.25f - 0.04f), 1e-4f);
    // The capsule lies across the path and is wider than the caster, so it is met on its side, not
    // at a cap. Its near side is at z = -4.75, which is 4.25 from the caster's front face.
    const WorldShape capsule = WorldShape::Capsule({-3, 0, -5}, {3, 0, -5}, 0.25f);
    ASSERT_TRUE(BoxCast(capsule, caster, {0, 0, -1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -4.75f, 1e-3f);
    EXPECT_FALSE(BoxCast(capsule, caster, {0, 0, -1}, 4.2f, hit));
    // Casting the other way must miss: a shape behind the caster is not a hit.
    EXPECT_FALSE(BoxCast(capsule, caster, {0, 0, 1}, 100, hit));
}

TEST(Geometry, TwoDimensionalShapesIgnoreDepth) {
    WorldShape circle = WorldShape::Sphere({0, 0, 0}, 0.5f);
    // The sphere builder supplies the centre and radius, and the changed kind makes it a circle.
    circle.kind = ShapeKind::Circle2D;
    WorldShape box = WorldShape::Box({0.9f, 0, 0}, {0.5f, 0.5f, 0}, kIdentity);
    box.kind = ShapeKind::Box2D;
    EXPECT_TRUE(Overlap2D(circle, box));
    // The box's left side moves from 0.4 to 0.6, past the circle's edge at 0.5.
    box.center = {1.1f, 0, 0};
    EXPECT_FALSE(Overlap2D(box, circle));
    WorldShape other = box;
    // The centres are 0.8 apart in x and 0.9 in y, both under the summed half extents of 1, so the
    // boxes overlap near a corner.
    other.center = {1.9f, 0.9f, 0};
    EXPECT_TRUE(Overlap2D(box, other));
}

}  // namespace
