// The content made for steering, cameras, pickups and props: each template loads cleanly, and a level
// made of them plays: the cameras hand over, the gang steers and runs, takes a pickup and jumps.

#include <string>

#include <gtest/gtest.h>

#include "flow/LevelManager.h"
#include "gang/CountIncreaseObjectController.h"
#include "gang/GangCoreWorld.h"
#include "gang/GangMovementController.h"
#include "gang/JumperObjectController.h"
#include "gang/PlatformFakeMovementController.h"
#include "gang/RidingAnimationController.h"
#include "gang/Rotate.h"
#include "gang/StartCamController.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/input/ScriptedInput.h"
#include "support/LogCapture.h"

namespace GangCoreTest {
namespace {

// The tests load content templates into a world and play it frame by frame. The constructor sets
// up the tagged main camera with its CameraBrain, a scripted finger input and the skin thresholds.
// LoadLevel then writes a scene as JSON, registers and loads it, and fills gang and members.
// CameraNamed and the tests that use gang depend on that call coming first. A level test then
// raises PlayStart or changes the gang's power, advances time with Run or RunSeconds, and reads
// the result from the brain, the transforms, the member list or the captured log.
class GangTemplates : public GangCoreWorld {
protected:
    GangTemplates() {
        Platform::GameObject* main = world->CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Platform::Camera>();
        brain = main->AddComponent<Platform::CameraBrain>();
        auto* inputSystem = world->GetSystem<Platform::InputSystem>();
        script = &static_cast<Platform::ScriptedInput&>(
            inputSystem->AddSource(std::make_unique<Platform::ScriptedInput>()));
        // With no bought Power, the gang's own power alone picks the look: 50 gives index 0, 150
        // gives 1, and 1000 passes 600 and gives 3.
        Thresholds() = {0, 100, 300, 600};
        SetUpgrade("Power", 0.0f);
    }

    // A level scene holding the gang (named "Gang"), its level manager and the given track objects
    // (and objects placed before the gang in the file).
    void LoadLevel(Platform::Json track = Platform::Json::array(),
                   Platform::Json before = Platform::Json::array()) {
        // Array order is the scene's object order, so whatever is in before stands ahead of the
        // gang, and track comes after the level manager.
        Platform::Json objects = before;
        objects.push_back({{"template", "Gang"}, {"name", "Gang"}});
        // The camera is given as a path from the scene root, so it is found only while the gang
        // object is named "Gang".
        objects.push_back({{"name", "Level Manager"},
                           {"components", Platform::Json::array({Platform::Json{
                                              {"type", "LevelManager"},
                                              {"StartSequenceCamera", "Gang/GangCameras/StartCamera"}}})}});
        for (auto& object : track)
            objects.push_back(object);
        world->Scenes().RegisterScene("SteeringLevel", Platform::Json{{"objects", objects}});
        // A gtest ASSERT returns from the function it stands in, which is why this helper has to
        // return void.
        ASSERT_NE(world->Scenes().LoadScene("SteeringLevel"), nullptr);
        Platform::GameObject* root = world->FindObjectByName("Gang");
        ASSERT_NE(root, nullptr);
        gang = root->GetComponent<GangSettings>();
        members = root->GetComponent<GangMemberController>();
        ASSERT_NE(gang, nullptr);
    }
    // The path is relative to the gang's root. The result is null if the child is absent or
    // carries no VirtualCamera.
    Platform::VirtualCamera* CameraNamed(const std::string& name) const {
        Platform::Transform* t = gang->GetTransform()->Find("GangCameras/" + name);
        return t ? t->GetGameObject()->GetComponent<Platform::VirtualCamera>() : nullptr;
    }
    // The gang runs toward negative z, so objects ahead of it need a negative z here.
    static Platform::Json Placed(const std::string& templateName, glm::vec3 position) {
        return {{"template", templateName},
                {"position", {{"x", position.x}, {"y", position.y}, {"z", position.z}}}};
    }

    Platform::CameraBrain* brain = nullptr;
    Platform::ScriptedInput* script = nullptr;
};

TEST_F(GangTemplates, EveryTemplateLoadsAndCopiesWithoutComplaint) {
    // The capture starts before the first template is fetched, so messages from loading count as
    // well as those from copying and running.
    TestSupport::LogCapture log;
    for (const char* name : {"MemberPickup", "JumpPad", "SpinningCoin", "FinishHiddenFlag",
                             "ScrollingPlatform", "GangCameras"}) {
        SCOPED_TRACE(name);
        Platform::GameObject* source = world->Templates().Get(name);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(world->Instantiate(*source), nullptr);
    }
    Run(3);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.kind, Platform::LogKind::Info) << line.text;

    auto* pickup = world->FindFirstObjectOfType<CountIncreaseObjectController>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->Skins.size(), 4u) << "one look per member skin";
    EXPECT_NE(world->FindFirstObjectOfType<JumperObjectController>(), nullptr);
    EXPECT_NE(world->FindFirstObjectOfType<Rotate>(), nullptr);
    // References must be filled in after loading and copying, so the material here and the virtual
    // camera below are checked for a target as well as for their owner.
    auto* platform = world->FindFirstObjectOfType<PlatformFakeMovementController>();
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform->m_PlatformMaterial.Get(), nullptr);
    auto* start = world->FindFirstObjectOfType<StartCamController>();
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->MainVirtualCamera.Get(), nullptr);
}

TEST_F(GangTemplates, TheGangsCamerasFrameItBeforePlayHandOverAtPlayStartAndEndOnTheEndingCamera) {
    // The state is set before loading so that the level comes up in the phase before play.
    game->m_State = GameState::WaitingTapToPlay;
    TestSupport::LogCapture log;
    LoadLevel();
    // A frame lasts 0.02 s, so this gives the view 0.6 s to ease to its final value.
    Run(30);
    Platform::VirtualCamera* start = CameraNamed("StartCamera");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Corvane::Managers::LevelManager::Instance()->StartSequenceCamera.Get(), start);
    EXPECT_EQ(gang->EndingCamera.Get(), CameraNamed("EndingCamera"));
    EXPECT_EQ(brain->ActiveVirtualCamera(), start);
    // The starting power (1000) reaches the strongest skin, whose view is 72 degrees.
    EXPECT_FLOAT_EQ(start->Lens.FieldOfView, 72.0f) << "eased to the skin's view";

    game->m_State = GameState::Playing;
    Raise("PlayStart");
    Run(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), CameraNamed("PlayCamera"));
    // No event is raised for the end of the game: the flag alone has to switch the camera by the
    // next frame.
    gang->IsEndGame = true;
    Run(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), CameraNamed("EndingCamera"));
    EXPECT_EQ(log.Count(Platform::LogKind::Warning) + log.Count(Platform::LogKind::Error), 0u);
}

TEST_F(GangTemplates, TheGangSteersRidesAndRunsDuringPlay) {
    // With this parameter on, the gang runs only while a finger is down, which the second half of
    // the test relies on.
    Parameters().m_CharacterStopAction = true;
    LoadLevel();
    Platform::Transform* formation = gang->GetTransform()->Find("Layout");
    ASSERT_NE(formation, nullptr);
    auto* riders = formation->GetGameObject()->GetComponent<Platform::Animator>();
    ASSERT_NE(riders, nullptr);
    Raise("PlayStart");
    const float z = gang->GetTransform()->Position().z;
    // The drag starts on the next frame and goes from x 200 to x 400. Eleven frames play it to its
    // end with the finger still down.
    script->Drag(0, world->FrameNumber() + 1, 10, {200, 400}, {400, 400});
    Run(11);
    const float steered = 200.0f * GangMovementController::UnitsPerPixel(*gang);
    EXPECT_GT(steered, 1.0f) << "a fifth of the screen steers a good part of the track";
    EXPECT_NEAR(gang->GetComponent<GangMovementController>()->TargetOffset(), steered, 1e-4f);
    // The formation may trail its target offset, so 97 percent of the way is enough here, while
    // the target itself must match closely.
    EXPECT_GT(formation->LocalPosition().x, steered * 0.97f);
    EXPECT_LT(gang->GetTransform()->Position().z, z) << "advances while the finger is down";
    EXPECT_EQ(riders->Speed, 1.0f);
    Run(2);  // lifted
    EXPECT_EQ(riders->Speed, 0.0f);
    const float stopped = gang->GetTransform()->Position().z;
    Run(5);
    EXPECT_EQ(gang->GetTransform()->Position().z, stopped);
}

TEST_F(GangTemplates, RunningIntoAPickupAndOverAJumpPad) {
    Parameters().m_CharacterStopAction = false;
    // In 2.5 s the gang covers 20 units and passes both objects. The pickup comes first, so two
    // members reach the pad and two jumps are expected.
    Platform::Json track =
        Platform::Json::array({Placed("MemberPickup", {0, 0, -4}), Placed("JumpPad", {0, 0, -12})});
    LoadLevel(track);
    auto* pickup = world->FindFirstObjectOfType<CountIncreaseObjectController>();
    ASSERT_NE(pickup, nullptr);
    Run(10);
    ASSERT_EQ(gang->Members.size(), 1u);
    TestSupport::LogCapture log;
    Raise("PlayStart");
    RunSeconds(2.5f);  // 20 units at the template's speed of 8
    EXPECT_TRUE(pickup->Entered());
    EXPECT_EQ(gang->Members.size(), 2u);
    size_t jumps = 0;
    for (const auto& line : log.lines)
        jumps += line.text == "Jump" ? 1 : 0;
    EXPECT_EQ(jumps, 2u) << "each member jumps once on the pad";
}

TEST_F(GangTemplates, APickupEarlierInTheSceneThanTheGangStillFollowsTheGangsPower) {
    LoadLevel(Platform::Json::array(), Platform::Json::array({Placed("MemberPickup", {0, 0, -30})}));
    auto* pickup = world->FindFirstObjectOfType<CountIncreaseObjectController>();
    ASSERT_NE(pickup, nullptr);
    // Ten frames are 0.2 s, longer than the tenth of a second a pickup waits before its first
    // choice of look.
    Run(10);
    // Gives the index of the first active look, or -1 if none is active.
    auto shown = [&] {
        for (size_t i = 0; i < pickup->Skins.size(); ++i)
            if (pickup->Skins[i]->GetGameObject()->ActiveSelf()) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(shown(), 3) << "the starting power of 1000 reaches the strongest look";
    // No frame runs between a power change and its check, so the look has to change within the
    // call itself.
    gang->DecreaseLocalMemberPower(950, "Power");  // 50
    EXPECT_EQ(shown(), 0);
    gang->IncreaseLocalMemberPower(100, "Power");  // 150
    EXPECT_EQ(shown(), 1);
}

}  // namespace
}  // namespace GangCoreTest
