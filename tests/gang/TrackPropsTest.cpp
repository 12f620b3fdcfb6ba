// The level props: the spinner, the decor hidden at the end of play, the frozen riders, the scrolling
// platform and the text hook of animation events.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "flow/GameFlowFixture.h"
#include "gang/AnimationEvent.h"
#include "gang/CollectableRiderController.h"
#include "gang/HideOnFinish.h"
#include "gang/PlatformFakeMovementController.h"
#include "gang/Rotate.h"
#include "gang/SteeringFixture.h"
#include "platform/Json.h"
#include "platform/Material.h"
#include "platform/animation/Animator.h"
#include "support/LogCapture.h"

namespace {

using Props = SteeringTest::SteeringWorld;

// How far two rotations turn the axes apart (q and -q are the same rotation, so quaternions are not
// compared directly).
float AxisGap(const glm::quat& a, const glm::quat& b) {
    float gap = 0.0f;
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        gap = std::max(gap, glm::length(a * axis - b * axis));
    return gap;
}

struct SpinCase {
    const char* name;
    glm::vec3 start;  // Euler degrees
    glm::vec3 eulerAngles;
    float speed;
    int frames;
    glm::vec3 stepPerFrame;  // Euler degrees applied about the object's own axes each frame
};

TEST_F(Props, RotateSpinsAboutTheObjectsOwnAxesByEulerAnglesTimesSpeedPerSecond) {
    const SpinCase cases[] = {
        {"about y", {0, 0, 0}, {0, 90, 0}, 1.0f, 50, {0, 1.8f, 0}},
        {"twice as fast", {0, 0, 0}, {0, 90, 0}, 2.0f, 25, {0, 3.6f, 0}},
        {"own axis of a tilted object", {90, 0, 0}, {0, 0, 45}, 1.0f, 20, {0, 0, 0.9f}},
        {"stopped", {10, 20, 30}, {0, 180, 0}, 0.0f, 10, {0, 0, 0}},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::GameObject* coin = world.CreateObject(c.name);
        coin->GetTransform()->SetLocalEulerAngles(c.start);
        auto* spin = coin->AddComponent<Rotate>();
        spin->eulerAngles = c.eulerAngles;
        spin->speed = c.speed;
        host.RunFrames(1);  // its first frame spins too
        glm::quat expected =
            Platform::Transform::EulerToQuat(c.start) * Platform::Transform::EulerToQuat(c.stepPerFrame);
        host.RunFrames(c.frames);
        for (int i = 0; i < c.frames; ++i)
            expected = expected * Platform::Transform::EulerToQuat(c.stepPerFrame);
        EXPECT_LT(AxisGap(coin->GetTransform()->LocalRotation(), expected), 1e-4f);
        Platform::Destroy(coin);
    }
}

TEST_F(Props, HideOnFinishDeactivatesItsObjectWhenPlayEnds) {
    Platform::GameObject* decor = world.CreateObject("Decor");
    decor->AddComponent<HideOnFinish>();
    Platform::GameObject* disabledDecor = world.CreateObject("Disabled decor");
    disabledDecor->AddComponent<HideOnFinish>()->SetEnabled(false);
    Raise("PlayStart");
    EXPECT_TRUE(decor->ActiveSelf());
    Raise("PlayEnd");
    EXPECT_FALSE(decor->ActiveSelf());
    EXPECT_TRUE(disabledDecor->ActiveSelf()) << "a disabled component does not listen";
    // Once hidden it stops listening, and a later show is not undone by a stale listener.
    decor->SetActive(true);
    decor->GetComponent<HideOnFinish>()->SetEnabled(false);
    Raise("PlayEnd");
    EXPECT_TRUE(decor->ActiveSelf());
}

TEST_F(Props, CollectableRidersFreezeInTheRidingPose) {
    Platform::GameObject* rider = world.CreateObject("Rider");
    Platform::GameObject* second = world.CreateObject("Second model", rider->GetTransform());
    const Platform::AnimatorLayer layer{
        "Base Layer", {{"Idle", 1.0f, true}, {"NlaTrack_003", 2.0f, true}, {"NlaTrack", 1.5f, true}}, ""};
    std::vector<Platform::Animator*> animators = {rider->AddComponent<Platform::Animator>(),
                                                  second->AddComponent<Platform::Animator>()};
    for (Platform::Animator* a : animators)
        a->Layers = {layer};
    rider->AddComponent<CollectableRiderController>();
    host.RunFrames(10);
    for (Platform::Animator* a : animators) {
        EXPECT_EQ(a->Speed, 0.0f);
        EXPECT_EQ(a->CurrentStateName(), "NlaTrack");
        EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.4f);
    }
}

TEST_F(Props, AnimationEventPassesTheStateNameToContentBindingsAndListeners) {
    AnimationEvent hook;
    std::vector<std::string> heard;
    hook.AddListener([&](const std::string& state) { heard.push_back(state); });
    hook.Invoke("Running");
    hook.Invoke("Jumping");
    EXPECT_EQ(heard, (std::vector<std::string>{"Running", "Jumping"}));

    // It reads from content like any hook, in both of the forms hooks are written in.
    for (const char* text : {R"({"bindings": [{"component": "Animator", "method": "Play"}]})",
                             R"([{"component": "Animator", "method": "Play"}])"}) {
        SCOPED_TRACE(text);
        Platform::ReadContext context;
        AnimationEvent fromContent;
        ASSERT_TRUE(FromJson(Platform::Json::parse(text), fromContent, context));
        ASSERT_EQ(fromContent.bindings.size(), 1u);
        EXPECT_EQ(fromContent.bindings[0].method, "Play");
    }
}

// The scrolling platform follows the game's state, so it runs in the real level loop.
class ScrollingPlatform : public ::testing::Test {
protected:
    PlatformFakeMovementController* MakePlatform(FlowTest::GameFlow& flow) {
        material = flow.world->Assets().Find<Platform::Material>("Track");
        EXPECT_NE(material, nullptr);
        material->SetVector("_Offset", {0.3f, 0.7f, 0.0f, 0.0f});
        auto* platform = flow.world->CreateObject("Platform")->AddComponent<PlatformFakeMovementController>();
        platform->m_PlatformMaterial = material;
        return platform;
    }
    float OffsetY() const { return material->GetVector("_Offset").y; }

    Platform::Material* material = nullptr;
};

TEST_F(ScrollingPlatform, ScrollsWhileWaitingForTheTapAndCoastsToAStopAfterIt) {
    FlowTest::GameFlow flow;
    ASSERT_TRUE(flow.RunUntilState(FlowTest::GameState::WaitingTapToPlay));
    PlatformFakeMovementController* platform = MakePlatform(flow);
    flow.host->RunFrames(1);
    EXPECT_NEAR(material->GetVector("_Offset").x, 0.0f, 1e-6f) << "the start resets the offset";
    const float y0 = OffsetY();
    flow.host->RunFrames(60);  // one second at full speed
    EXPECT_NEAR(OffsetY() - y0, 1.0f, 1e-3f);
    EXPECT_EQ(platform->MovementSpeed, 1.0f);

    flow.Tap();
    ASSERT_TRUE(flow.RunUntil([&] { return flow.Game().m_State != FlowTest::GameState::WaitingTapToPlay; }));
    flow.host->RunFrames(20);  // a third of a second is enough to stop
    EXPECT_EQ(platform->MovementSpeed, 0.0f);
    const float stopped = OffsetY();
    flow.host->RunFrames(10);
    EXPECT_EQ(OffsetY(), stopped);

    // Back in the waiting state within the same level: the speed is not restored.
    flow.Game().m_State = FlowTest::GameState::WaitingTapToPlay;
    flow.host->RunFrames(10);
    EXPECT_EQ(OffsetY(), stopped);
}

TEST_F(Props, APlatformWithoutMaterialWarnsAndDoesNotScroll) {
    TestSupport::LogCapture log;
    auto* platform = world.CreateObject("Platform")->AddComponent<PlatformFakeMovementController>();
    host.RunFrames(3);
    EXPECT_TRUE(log.Contains("has no m_PlatformMaterial", Platform::LogKind::Warning));
    EXPECT_EQ(log.Count(Platform::LogKind::Error) + log.Count(Platform::LogKind::Exception), 0u);
    (void)platform;
}

}  // namespace
