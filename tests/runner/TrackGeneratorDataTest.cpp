/*
 * Checks the data a level is generated from and the snapping of placed objects to the track. The
 * first tests draw object and group lists from a RunnerDifficultyData whose templates are bare
 * names, seeding the shared random generator beforehand where shuffling matters, and ask a
 * generator for its placement type. The Snapping tests build a real path and a small hierarchy,
 * then follow the chain from recorded offsets to final positions: the group stores each detector's
 * offset, and each detector combines it with the nearest path point.
 */
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/spline/SplinePath.h"
#include "runner/NearestPointDetector.h"
#include "runner/RunnerDifficultyData.h"
#include "runner/RunnerGenerator.h"
#include "runner/RunnerObjectGroup.h"

using Corvane::RunnerGenerator::NearestPointDetector;
using Corvane::RunnerGenerator::PlacementOrder;
using Corvane::RunnerGenerator::PlacementType;
using Corvane::RunnerGenerator::RunnerDifficultyData;
using Corvane::RunnerGenerator::RunnerGenerator;
using Corvane::RunnerGenerator::RunnerObjectGroup;

namespace {

// Only the name is filled in, which is enough because these tests compare list entries by name.
Platform::TemplateRef<Platform::GameObject> Named(const char* name) {
    Platform::TemplateRef<Platform::GameObject> ref;
    ref.name = name;
    return ref;
}

// A name that was never drawn gets no entry at all, so comparing whole maps also proves that
// nothing unexpected is in the list.
std::map<std::string, int> Counts(const RunnerDifficultyData::TemplateList& list) {
    std::map<std::string, int> counts;
    for (const auto& item : list)
        ++counts[item.name];
    return counts;
}

// With these rates the object list has 2 walls × 2 + 1 coin × 0 + 1 pad × 1 = 5 entries, and the
// zero rate keeps "Coin" out altogether.
RunnerDifficultyData TwoObstaclesOneCollectibleOneOther() {
    RunnerDifficultyData data;
    data.m_Obstacles = {Named("WallA"), Named("WallB")};
    data.m_Collectibles = {Named("Coin")};
    data.m_Others = {Named("Pad")};
    data.m_ObstacleRate = 2;
    data.m_CollectibleRate = 0;
    data.m_OthersRate = 1;
    return data;
}

TEST(RunnerDifficultyData, ObjectListRepeatsEachListByItsRateAndShuffles) {
    const RunnerDifficultyData data = TwoObstaclesOneCollectibleOneOther();
    bool sawOtherThanListOrder = false;
    // The counts must hold for every seed, but the order need differ only once: the repeated walls
    // leave just 30 distinct orders, so a single shuffle can land on the unshuffled one by chance.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::Seed(seed);
        const RunnerDifficultyData::TemplateList list = data.GetObjectList();
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(Counts(list), (std::map<std::string, int>{{"Pad", 1}, {"WallA", 2}, {"WallB", 2}}));
        const std::vector<std::string> appended{"WallA", "WallB", "WallA", "WallB", "Pad"};
        std::vector<std::string> names;
        for (const auto& item : list)
            names.push_back(item.name);
        sawOtherThanListOrder |= names != appended;
    }
    EXPECT_TRUE(sawOtherThanListOrder) << "the list is never shuffled";
}

// The expected size is 3 × 1 easy + 5 × 0 medium + 1 × 1 hard = 4. Easy entries are counted rather
// than looked up by index, so the result does not depend on the order.
TEST(RunnerDifficultyData, GroupListRepeatsEachDifficultyByItsRate) {
    RunnerDifficultyData data;
    Platform::TemplateRef<RunnerObjectGroup> easy, hard;
    easy.name = "Easy";
    hard.name = "Hard";
    data.m_EasyGroups = {easy};
    data.m_HardGroups = {hard};
    data.m_EasyGroupRate = 3;
    data.m_MediumGroupRate = 5;  // of an empty list: nothing
    data.m_HardGroupRate = 1;
    Platform::Random::Seed(7);
    const RunnerDifficultyData::GroupList& list = data.GetGroupList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& g) { return g.name == "Easy"; }), 3);
}

// The unordered settings stay filled in on purpose: the rates alone would give five objects and
// four easy groups, so an empty object list and exactly two groups show that Ordered overrides
// them.
TEST(RunnerDifficultyData, OrderedPlacementDrawsNoObjectsAndKeepsItsGroupList) {
    RunnerDifficultyData data = TwoObstaclesOneCollectibleOneOther();
    data.m_PlacementOrder = PlacementOrder::Ordered;
    Platform::TemplateRef<RunnerObjectGroup> first, second;
    first.name = "First";
    second.name = "Second";
    data.m_OrderedGroup = {first, second};
    data.m_EasyGroups = {first};
    data.m_EasyGroupRate = 4;
    EXPECT_TRUE(data.GetObjectList().empty());
    const RunnerDifficultyData::GroupList& groups = data.GetGroupList();
    // Comparing addresses shows that the member itself is returned, not a copy, so the reference
    // is good only as long as the data object lives.
    EXPECT_EQ(&groups, &data.m_OrderedGroup);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "First");
    EXPECT_EQ(groups[1].name, "Second");
}

TEST(RunnerGenerator, PlacementTypeIsTheDifficultysOrSingleObjectsWithoutOne) {
    Platform::World world;
    auto* generator = world.CreateObject("Generator")->AddComponent<RunnerGenerator>();
    EXPECT_EQ(generator->m_LevelPlacementType(), PlacementType::SingleObject);
    RunnerDifficultyData difficulty;  // groups by default
    generator->m_LevelDifficulty = Platform::Ref<RunnerDifficultyData>(&difficulty);
    EXPECT_EQ(generator->m_LevelPlacementType(), PlacementType::Group);
    difficulty.m_PlacementType = PlacementType::SingleObject;
    EXPECT_EQ(generator->m_LevelPlacementType(), PlacementType::SingleObject);
}

// A straight path along -z from z = 20 to z = -20, and a group of two detectors (one nested deeper).
class Snapping : public ::testing::Test {
protected:
    // Gate hangs directly under the group and Coin one level deeper under Holder, so collecting
    // only direct children would miss the second detector. The local positions become the offsets
    // that the tests expect.
    Snapping() {
        pathObject = world.CreateObject("Path");
        path = pathObject->AddComponent<Platform::SplinePath>();
        path->ControlPoints = {{0, 0, 20}, {0, 0, 0}, {0, 0, -20}};
        path->Rebuild();
        Platform::GameObject* groupObject = world.CreateObject("Group");
        group = groupObject->AddComponent<RunnerObjectGroup>();
        Platform::GameObject* gate = world.CreateObject("Gate", groupObject->GetTransform());
        gate->GetTransform()->SetLocalPosition({1.0f, 0.5f, 3.0f});
        first = gate->AddComponent<NearestPointDetector>();
        Platform::GameObject* holder = world.CreateObject("Holder", groupObject->GetTransform());
        Platform::GameObject* coin = world.CreateObject("Coin", holder->GetTransform());
        coin->GetTransform()->SetLocalPosition({-2.0f, 1.0f, 0.0f});
        second = coin->AddComponent<NearestPointDetector>();
    }

    // Owns the objects behind the raw pointers below, which are never deleted here.
    Platform::World world;
    Platform::GameObject* pathObject = nullptr;
    Platform::SplinePath* path = nullptr;
    RunnerObjectGroup* group = nullptr;
    NearestPointDetector* first = nullptr;
    NearestPointDetector* second = nullptr;
};

// Compares each axis on its own, so a failure shows which coordinate is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The result is the path point plus the offset's x and y plus the 0.2 raise: x = 0 + 1, y = 0 +
// 0.5 + 0.2 = 0.7. The offset's z of 3 is not added, so z stays 10, and the starting x and y of 4
// and 2 leave no trace.
TEST_F(Snapping, DetectorTakesTheNearestPointRaisedByItsOffsetAndTurnsAlongThePath) {
    first->m_OffsetPos = {1.0f, 0.5f, 3.0f};
    first->GetTransform()->SetPosition({4.0f, 2.0f, 10.0f});  // nearest path point (0, 0, 10)
    first->DetectPoint(*path, 0.2f);
    ExpectNear(first->GetTransform()->Position(), {1.0f, 0.7f, 10.0f});
    // The path runs towards -z, the engine's forward: an object along it is unrotated.
    const glm::vec3 forward = first->GetTransform()->Forward();
    ExpectNear(forward, {0.0f, 0.0f, -1.0f});
}

TEST_F(Snapping, DetectorSnapsInThePathsOwnCoordinates) {
    // The same track raised by 2 and turned a quarter round the vertical: its z runs along world x.
    pathObject->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    // After this turn the expected path-space point (1, 0.7, 10) lies at world (10, 2.7, -1).
    // Offsets applied along world axes would miss it.
    pathObject->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    first->m_OffsetPos = {1.0f, 0.5f, 3.0f};
    first->GetTransform()->SetPosition(pathObject->GetTransform()->TransformPoint({3.0f, 1.0f, 10.0f}));
    first->DetectPoint(*path, 0.2f);
    ExpectNear(pathObject->GetTransform()->InverseTransformPoint(first->GetTransform()->Position()),
               {1.0f, 0.7f, 10.0f});
}

TEST_F(Snapping, GroupRecordsItsObjectsOnceInHierarchyOrder) {
    group->AddObjectsToList();
    ASSERT_EQ(group->m_Objects.size(), 2u);
    // Gate was created first and comes first; Coin follows although it is nested under Holder.
    EXPECT_EQ(group->m_Objects[0].Get(), first);
    EXPECT_EQ(group->m_Objects[1].Get(), second);
    ExpectNear(first->m_OffsetPos, {1.0f, 0.5f, 3.0f});
    ExpectNear(second->m_OffsetPos, {-2.0f, 1.0f, 0.0f});

    // Moved since, with the same number of objects: the recorded offsets stay.
    first->GetTransform()->SetLocalPosition({9.0f, 9.0f, 9.0f});
    group->AddObjectsToList();
    ExpectNear(first->m_OffsetPos, {1.0f, 0.5f, 3.0f});

    // One more object: collected afresh, with everyone's current place.
    Platform::GameObject* extra = world.CreateObject("Extra", group->GetTransform());
    auto* third = extra->AddComponent<NearestPointDetector>();
    group->AddObjectsToList();
    ASSERT_EQ(group->m_Objects.size(), 3u);
    EXPECT_EQ(group->m_Objects[2].Get(), third);
    ExpectNear(first->m_OffsetPos, {9.0f, 9.0f, 9.0f});
}

TEST_F(Snapping, GroupSnapsEveryObjectWhereTheGroupWasPut) {
    group->GetTransform()->SetPosition({0.0f, 5.0f, -6.0f});
    group->SyncObjectsToVolume(*path, 0.1f);
    ExpectNear(first->GetTransform()->Position(), {1.0f, 0.6f, -3.0f});
    ExpectNear(second->GetTransform()->Position(), {-2.0f, 1.1f, -6.0f});
    // Snapping again finds the same places: the first snap did not become the group's layout.
    group->SyncObjectsToVolume(*path, 0.1f);
    // Had the offset been taken again from the snapped place, Gate's local y would be 0.6 - 5 =
    // -4.4 and this snap would put it at -4.3.
    ExpectNear(first->GetTransform()->Position(), {1.0f, 0.6f, -3.0f});
}

}  // namespace
