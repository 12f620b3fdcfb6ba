/*
 * Checks which virtual camera the CameraBrain picks and how it moves the real camera there. The
 * fixture puts a Camera and a brain on one object, and each test adds virtual cameras and runs
 * frames. The choice can be read at once from ActiveVirtualCamera, but the camera's position and
 * field of view change only as frames run. Blends are linear and last 1 s at 0.1 s a frame, so
 * each frame covers a tenth of the way.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

using namespace Platform;

namespace {

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        world.Scenes().CreateScene("Main");
        GameObject* main = world.CreateObject("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
    }

    VirtualCamera* MakeCamera(const std::string& name, int32_t priority, glm::vec3 position,
                              float fov = 60.0f) {
        GameObject* object = world.CreateObject(name);
        object->GetTransform()->SetPosition(position);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->Priority = priority;
        vcam->Lens.FieldOfView = fov;
        return vcam;
    }
    glm::vec3 CameraPosition() const { return camera->GetTransform()->Position(); }

    World world;
    HeadlessHost host{world, 0.1f};
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(CameraFixture, HighestPriorityAmongEnabledCamerasIsLive) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    VirtualCamera* low = MakeCamera("Low", 5, {0, 0, 0});
    VirtualCamera* high = MakeCamera("High", 20, {0, 0, 0});
    // No frame has run yet: the answer follows the cameras' present state, not the last update.
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    high->SetEnabled(false);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    // Deactivating the whole object takes its camera out of the choice just as disabling the
    // component does.
    low->GetGameObject()->SetActive(false);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraBrain::Main(), brain);
}

TEST_F(CameraFixture, OnATieTheMostRecentlyEnabledWins) {
    VirtualCamera* start = MakeCamera("Start", 10, {0, 0, 0});
    VirtualCamera* play = MakeCamera("Play", 10, {0, 0, 0});
    EXPECT_EQ(brain->ActiveVirtualCamera(), play);
    // Switching Start off and on makes it the most recently enabled, so it overtakes Play at the
    // same priority.
    start->SetEnabled(false);
    start->SetEnabled(true);
    EXPECT_EQ(brain->ActiveVirtualCamera(), start);
}

TEST_F(CameraFixture, TheFirstLiveCameraIsTakenAtOnceAndLaterOnesBlendIn) {
    MakeCamera("Start", 10, {0, 0, 0}, 60.0f);
    host.RunFrames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    VirtualCamera* play = MakeCamera("Play", 20, {10, 0, 0}, 80.0f);
    host.RunFrames(1);  // the switch frame shows where the camera was
    EXPECT_TRUE(brain->IsBlending());
    host.RunFrames(5);
    // The switch frame leaves the blend at 0, and five more frames bring it to 0.5: x = 5 and a
    // field of view of 60 + 0.5 × 20 = 70.
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-3f);
    // Ten frames after the switch would fill the second exactly; the eleventh keeps rounding in
    // the summed steps from leaving the blend unfinished.
    host.RunFrames(6);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-5f);
    // After the blend the camera keeps following the live camera's lens.
    play->Lens.FieldOfView = 65.0f;
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65.0f);
}

TEST_F(CameraFixture, CutStyleSwitchesInOneFrame) {
    // Only the style changes, so the 1 s still set in DefaultBlend must have no effect on a cut.
    brain->DefaultBlend.Style = CameraBlendStyle::Cut;
    MakeCamera("Start", 10, {0, 0, 0});
    host.RunFrames(1);
    MakeCamera("Play", 20, {10, 0, 0});
    host.RunFrames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(10, 0, 0));
}

TEST_F(CameraFixture, ASwitchInMidBlendStartsFromTheViewOnScreen) {
    VirtualCamera* a = MakeCamera("A", 10, {0, 0, 0});
    host.RunFrames(1);
    VirtualCamera* b = MakeCamera("B", 20, {10, 0, 0});
    // One switch frame and five blend frames.
    host.RunFrames(6);  // half way: x = 5
    b->SetEnabled(false);
    host.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f) << "no jump back to the old camera";
    host.RunFrames(5);
    // The new blend runs from x = 5 back to 0, so half of it gives 2.5. Starting from the full
    // position of the camera just left would give 5 here.
    EXPECT_NEAR(CameraPosition().x, 2.5f, 1e-3f);
}

TEST_F(CameraFixture, FollowAndLookAtPlaceTheVirtualCamera) {
    GameObject* gang = world.CreateObject("Gang");
    gang->GetTransform()->SetPosition({0, 0, 10});
    VirtualCamera* vcam = MakeCamera("Follow", 10, {0, 0, 0});
    vcam->Follow = gang->GetTransform();
    vcam->FollowOffset = {0, 5, -10};
    vcam->LookAt = gang->GetTransform();
    host.RunFrames(1);
    // The target's position plus the offset: (0, 0, 10) + (0, 5, -10) = (0, 5, 0). As the first
    // live camera it is taken without a blend, so one frame is enough.
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, 0));
    const glm::vec3 forward = camera->GetTransform()->Forward();
    // From (0, 5, 0) to the target at (0, 0, 10).
    const glm::vec3 expected = glm::normalize(glm::vec3(0, -5, 10));
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    gang->GetTransform()->SetPosition({0, 0, 20});
    host.RunFrames(1);
    // The target moved 10 along z and the camera follows by the same amount within one frame.
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, 10));
}
