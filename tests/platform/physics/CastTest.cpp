/*
 * Checks the physics queries (ray, sphere and box casts) against a world of box colliders whose
 * hit distances can be worked out by hand. Most tests first call Row() to lay three boxes along
 * -z, then cast down that line and compare which colliders are hit, in what order and how far
 * away. The parameterised cases run all three cast kinds over the same row, so one expected count
 * must hold for each. The later tests cover state the queries must respect: the trigger setting,
 * moved transforms, switched-off colliders and bad arguments.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"

using namespace Platform;

namespace {

class Casts : public PhysicsTest::PhysicsFixture {
protected:
    // Three unit boxes along -z at distances 5, 10 and 15 (their near faces at 4.5, 9.5, 14.5).
    void Row() {
        near_ = Box("Near", {0, 0, -5}, false);
        mid_ = Box("Mid", {0, 0, -10}, true);
        far_ = Box("Far", {0, 0, -15}, false);
    }
    // Null until Row() runs, so a test that uses them must call it first. Only the middle box is a
    // trigger.
    BoxCollider* near_ = nullptr;
    BoxCollider* mid_ = nullptr;
    BoxCollider* far_ = nullptr;
};

TEST_F(Casts, RayGivesTheNearestHitWithItsRecord) {
    Row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -2}, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider.Get(), near_);
    EXPECT_EQ(hit.transform.Get(), near_->GetTransform());
    // Distance is in world units, not multiples of the direction: with the length of 2 used here,
    // a raw ray parameter would be 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, -4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
}

TEST_F(Casts, AllHitsComeNearestFirst) {
    Row();
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, -1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.Get(), near_);
    EXPECT_EQ(hits[1].collider.Get(), mid_);
    EXPECT_EQ(hits[2].collider.Get(), far_);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-5f);
}

struct FilterCase {
    const char* name;
    float maxDistance;
    int32_t mask;
    int32_t nearLayer;
    size_t expected;
};

class CastFilters : public Casts, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CastFilters, MaskAndDistanceChooseTheHits) {
    const FilterCase& c = GetParam();
    Row();
    near_->GetGameObject()->SetLayer(c.nearLayer);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}, c.maxDistance, c.mask).size(), c.expected);
    // The sphere touches each box 0.2 sooner than the ray, at 4.3, 9.3 and 14.3. The limits of 9
    // and 14 fall short of the next box even so, which lets all casts share one count.
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, -1}, c.maxDistance, c.mask).size(), c.expected);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, glm::vec3(0.2f), {0, 0, -1}, glm::quat(1, 0, 0, 0),
                                  c.maxDistance, c.mask)
                  .size(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CastFilters,
    ::testing::Values(FilterCase{"unlimited", Physics::Infinity, Physics::DefaultRaycastLayers, 0, 3},
                      FilterCase{"short", 9.0f, Physics::DefaultRaycastLayers, 0, 1},
                      FilterCase{"just short of the far face", 14.0f, Physics::AllLayers, 0, 2},
                      FilterCase{"ignore raycast layer", Physics::Infinity, Physics::DefaultRaycastLayers, 2,
                                 2},
                      FilterCase{"all layers include it", Physics::Infinity, Physics::AllLayers, 2, 3},
                      FilterCase{"mask of one layer", Physics::Infinity, 1 << 5, 5, 1},
                      FilterCase{"zero distance", 0.0f, Physics::AllLayers, 0, 0}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores. The cast matters because
        // isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Casts, TriggersCanBeLeftOutOfQueries) {
    Row();
    Physics::queriesHitTriggers = false;
    const size_t count = Physics::RaycastAll({0, 0, 0}, {0, 0, -1}).size();
    // The flag is shared by the whole process, so it is put back before the check.
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(count, 2u);
}

TEST_F(Casts, ACastDoesNotHitWhatItStartsIn) {
    Row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider.Get(), mid_);
    // The near face is at -4.5 and the sphere reaches to -4.6, so it starts 0.1 inside the near
    // box although its centre is outside.
    ASSERT_TRUE(Physics::SphereCast({0, 0, -4.4f}, 0.2f, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider.Get(), mid_);
}

TEST_F(Casts, QueriesSeeTransformsMovedSinceTheLastStep) {
    Row();
    Sphere("Ball", {0, 0, -2}, false, 0.1f);
    Step();
    EXPECT_TRUE(Take().empty());
    Move(near_, {0, 0, -2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 1}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.transform->GetGameObject()->Name(), "Near");
    // The moved box has its front face at z = -1.5, and the ray starts at z = 1.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    // The query brought the shape up to date; the step must still count the box as moved.
    Step();
    EXPECT_EQ(Take(), (PhysicsTest::Lines{"Near:center:Ball", "Ball:center:Near"}));
}

TEST_F(Casts, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    Row();
    near_->enabled = false;
    mid_->GetGameObject()->SetActive(false);
    // No step runs before the query, so all three changes must take effect at once.
    world.Destroy(far_);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}).empty());
}

TEST_F(Casts, BadArgumentsHitNothing) {
    Row();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, {0, 0, -1}));
}

TEST_F(Casts, StraightDownFindsTheGround) {
    // Centred at -0.5 with height 1, the box has its top at y = 0, which makes the distance equal
    // the ray's starting height.
    Box("Ground", {0, -0.5f, 0}, false, {10, 1, 10});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({2, 3, 1}, {0, -1, 0}, hit, Physics::Infinity, Physics::DefaultRaycastLayers));
    EXPECT_EQ(hit.transform->GetGameObject()->Name(), "Ground");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-5f);
}

}  // namespace
