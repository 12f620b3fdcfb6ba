// The group templates the level generator lays levels out from: each builds cleanly with the game's
// track objects inside, and its objects snap onto a track as the group was put there.

#include <string>

#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "../track/TrackTestWorld.h"
#include "platform/FileSystem.h"
#include "platform/spline/SplinePath.h"
#include "runner/RunnerObjectGroup.h"

using Corvane::RunnerGenerator::RunnerObjectGroup;

namespace {

class GroupTemplates : public TrackTest::TrackWorld {
protected:
    GroupTemplates() {
        world->SetContentRoot(GR_CONTENT_DIR);
        // Obstacles read the power and fire-rate levels when they are made.
        for (const char* id : {"Power", "Fire Rate"}) {
            Corvane::IncrementalIdle::IncrementalProperty property;
            property.m_Id = id;
            property.m_Values = {{0, 0.0f}};
            remote->m_IncrementalData.m_List.push_back(property);
        }
    }
};

TEST_F(GroupTemplates, EveryGroupBuildsCleanlyAndSnapsItsObjectsOntoTheTrack) {
    const std::string folder = Platform::FileSystem::Join(GR_CONTENT_DIR, "Templates/Groups");
    const auto files = Platform::FileSystem::ListFiles(folder, ".json", false);
    ASSERT_FALSE(files.empty());
    Platform::GameObject* pathObject = world->CreateObject("Track Path");
    auto* path = pathObject->AddComponent<Platform::SplinePath>();
    path->ControlPoints = {{0, 0, 0}, {0, 0, -50}, {0, 0, -100}};
    path->Rebuild();
    for (const std::string& file : files) {
        const std::string name = Platform::FileSystem::Stem(file);
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        const Platform::GameObject* source = world->Templates().Get(name);
        ASSERT_NE(source, nullptr);
        Platform::GameObject* group = world->Instantiate(*source, {0, 3, -40}, glm::quat(1, 0, 0, 0));
        // Any warning or error of the build is a fault of the template.
        for (const auto& line : log.lines)
            ADD_FAILURE() << line.text;
        auto* runnerGroup = group->GetComponent<RunnerObjectGroup>();
        ASSERT_NE(runnerGroup, nullptr);
        runnerGroup->SyncObjectsToVolume(*path, 0.0f);
        // Every object of the group is a detector, and each stands on the track now.
        EXPECT_EQ(runnerGroup->m_Objects.size(), group->GetTransform()->ChildCount());
        for (const auto& object : runnerGroup->m_Objects) {
            const glm::vec3 at = object.Get()->GetTransform()->Position();
            EXPECT_NEAR(at.y, object.Get()->m_OffsetPos.y, 1e-3f);
            EXPECT_NEAR(at.x, object.Get()->m_OffsetPos.x, 1e-3f);
            EXPECT_NEAR(at.z, -40.0f + object.Get()->m_OffsetPos.z, 1e-2f);
        }
        world->Destroy(group);
    }
}

}  // namespace
