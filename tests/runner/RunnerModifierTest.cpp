// Modifiers and the track objects that drive them: speed requests ease within their bounds and
// recover or hold, jumps rise, hold and fall at the jump speed with their animation states, flights
// remember the state they leave and landings restore it, effectors turn contacts into requests, and
// colour gates recolour the runner's first material slots.

#include <gtest/gtest.h>

#include "platform/AssetDatabase.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "runner/ColorGate.h"
#include "runner/Effectors.h"
#include "runner/RunnerBarrier.h"
#include "runner/RunnerFixture.h"

namespace {

using Corvane::RunnerGenerator::ColorGate;
using Corvane::RunnerGenerator::FlyEffector;
using Corvane::RunnerGenerator::JumpEffector;
using Corvane::RunnerGenerator::SpeedEffector;
using RunnerTest::State;

// Starts each test with play begun and hold mode off, so the runner needs no finger to keep going.
// The tests hand the body collider to OnInteraction themselves instead of riding into objects,
// which makes the frame of contact exact.
class RunnerModifiers : public RunnerTest::RunnerWorld {
protected:
    RunnerModifiers() {
        SetHoldMode(false);
        Raise("PlayStart");
        // Starting play may announce states of its own; clearing them lets a test compare the
        // whole list with what it caused.
        states.clear();
    }
    template <class T>
    T* MakeTrackObject(const std::string& name) {
        return world.CreateObject(name)->AddComponent<T>();
    }
    // Frames until `done` holds, at most `limit`; the count, or -1.
    template <class F>
    int32_t FramesUntil(F done, int32_t limit = 1000) {
        // The condition is checked after each frame, never before the first, so the smallest count
        // is 1. A timeout gives -1, which as a negative time fails the range checks of the
        // callers.
        for (int32_t i = 1; i <= limit; ++i) {
            host.RunFrames(1);
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(RunnerModifiers, ASpeedRequestEasesWithinItsBoundsAndRecoversToTheCruiseSpeed) {
    speed->m_MaxSpeed = 8.0f;
    speed->m_MinSpeed = 2.0f;
    speed->m_AccelerationSpeed = 5.0f;  // 0.1 per 0.02 s frame: eleven steps
    speed->m_Recover = true;
    bool called = false;
    speed->StartModify(20.0f, 0.5f, [&] { called = true; });
    // Eleven steps fit into twelve frames, so the speed is at its bound and the hold of 0.5 s,
    // about 25 frames, has just begun. The next 60 frames cover the rest of the hold and eleven
    // steps back.
    host.RunFrames(12);
    EXPECT_FLOAT_EQ(follower->Speed, 8.0f) << "above m_MaxSpeed eases to m_MaxSpeed";
    host.RunFrames(60);
    EXPECT_FLOAT_EQ(follower->Speed, 5.0f) << "back to the movement system's speed";
    EXPECT_TRUE(called);

    speed->m_Recover = false;
    // A zero duration and an empty callback are both accepted. With recovery off the bounded speed
    // stays instead of returning to 5.
    speed->StartModify(0.5f, 0.0f, {});
    host.RunFrames(30);
    EXPECT_FLOAT_EQ(follower->Speed, 2.0f) << "below m_MinSpeed eases to m_MinSpeed";
}

TEST_F(RunnerModifiers, ContinuousSpeedEffectorsHoldAndOthersReturnAfterTheirDuration) {
    speed->m_AccelerationSpeed = 10.0f;
    SpeedEffector* boost = MakeTrackObject<SpeedEffector>("Boost");
    boost->m_Operator = SpeedEffector::Operator::Add;
    boost->m_Speed = 3.0f;
    boost->m_EffectDuration = 0.4f;
    boost->m_Continuous = false;
    boost->OnInteraction(*body);
    EXPECT_TRUE(speed->m_Recover);
    // At 10 × 0.02 = 0.2 a frame the easing takes about six frames, so eight are enough to reach 5
    // + 3 = 8. The 0.4 s hold is 20 frames, and the 40 frames that follow cover its rest and the
    // way back.
    host.RunFrames(8);
    EXPECT_FLOAT_EQ(follower->Speed, 8.0f);
    host.RunFrames(40);
    EXPECT_FLOAT_EQ(follower->Speed, 5.0f) << "a non-continuous change returns to m_MoveSpeed";

    boost->m_Continuous = true;
    // Add works on the speed of the moment, so the same effector asks for 8 again only because the
    // first change has already returned to 5.
    boost->OnInteraction(*body);
    EXPECT_FALSE(speed->m_Recover);
    // Two seconds, five times the effect's duration, so a return would have shown by now.
    host.RunFrames(100);
    EXPECT_FLOAT_EQ(follower->Speed, 8.0f) << "a continuous change holds";
}

TEST_F(RunnerModifiers, SpeedOperatorsWorkOnTheCurrentFollowerSpeed) {
    struct Case {
        SpeedEffector::Operator op;
        float value;
        float expected;
    };
    // Each expected value starts from 6: 6 + 2 = 8, 6 / 2 = 3, and Equality takes the value
    // itself. Dividing by zero and an operator outside the listed ones both give 0.
    const Case cases[] = {
        {SpeedEffector::Operator::Add, 2, 8},
        {SpeedEffector::Operator::Subtract, 2, 4},
        {SpeedEffector::Operator::Multiply, 2, 12},
        {SpeedEffector::Operator::Divide, 2, 3},
        {SpeedEffector::Operator::Equality, 2, 2},
        {SpeedEffector::Operator::Divide, 0, 0},
        {static_cast<SpeedEffector::Operator>(9), 2, 0},
    };
    SpeedEffector* effector = MakeTrackObject<SpeedEffector>("Speed");
    // No frame runs in this test and GetSpeed only computes its result, so the follower stays at 6
    // for each case.
    follower->Speed = 6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        effector->m_Operator = c.op;
        effector->m_Speed = c.value;
        EXPECT_FLOAT_EQ(effector->GetSpeed(*runner), c.expected);
    }
}

TEST_F(RunnerModifiers, AJumpRisesHoldsAndFallsAtTheJumpSpeed) {
    jump->m_JumpSpeed = 2.0f;  // t from 0 to 1.1 at 0.04 a frame: 28 frames, 0.56 s
    JumpEffector* pad = MakeTrackObject<JumpEffector>("Pad");
    pad->m_JumpHeight = 3.0f;
    pad->m_EffectDuration = 0.5f;
    pad->OnInteraction(*body);
    EXPECT_EQ(states, (std::vector<std::string>{"Jumping"}));
    EXPECT_EQ(runner->m_AnimState, State::Jumping);
    const int32_t rise = FramesUntil([&] { return runner->m_AnimState == State::Flying; });
    EXPECT_NEAR(rise * 0.02f, 0.55f, 0.03f);
    EXPECT_FLOAT_EQ(Height(), 3.0f);
    const int32_t hold = FramesUntil([&] { return runner->m_AnimState == State::Landing; });
    EXPECT_NEAR(hold * 0.02f, 0.5f, 0.03f);
    // The fall begins inside the frame the hold ends in, so that frame already took its first step.
    EXPECT_NEAR(Height(), 3.0f * (1.0f - 0.04f), 1e-4f) << "the height held for the jump's duration";
    // The fall's first step was taken in the frame that ended the hold, so this count can be one
    // below the rise; hence the tolerance of one frame.
    const int32_t fall = FramesUntil([&] { return runner->m_AnimState == State::Running; });
    EXPECT_NEAR(fall, rise, 1) << "it comes down in the time it went up";
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(states, (std::vector<std::string>{"Jumping", "Flying", "Landing", "Running"}));
}

TEST_F(RunnerModifiers, ALandingRequestRestoresTheStateTheLastFlightLeft) {
    fly->m_JumpSpeed = 5.0f;
    FlyEffector* lift = MakeTrackObject<FlyEffector>("Lift");
    lift->m_JumpHeight = 4.0f;
    lift->m_Recover = false;
    // Walking differs from the Running that play normally gives, so ending in Walking shows that
    // the state was remembered and not merely reset.
    runner->ChangeAnimation(State::Walking);
    lift->OnInteraction(*body);
    host.RunFrames(30);
    EXPECT_FLOAT_EQ(Height(), 4.0f);
    EXPECT_EQ(runner->m_AnimState, State::Flying);
    host.RunFrames(100);
    EXPECT_FLOAT_EQ(Height(), 4.0f) << "without recovery the runner stays up";

    // The state changes within the call, before any frame runs; the descent itself then takes
    // about eleven frames at 5 × 0.02 = 0.1 each.
    flyer->Land();
    EXPECT_EQ(runner->m_AnimState, State::Landing);
    host.RunFrames(30);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(runner->m_AnimState, State::Walking);
    EXPECT_EQ(fly->LastState(), State::Walking);
}

TEST_F(RunnerModifiers, ARecoveringFlightComesDownByItself) {
    fly->m_JumpSpeed = 5.0f;
    bool called = false;
    fly->StartModify(2.0f, 0.3f, true, [&] { called = true; });
    // The rise takes about eleven frames and the hold of 0.3 s another 15, so frame 12 is still in
    // the hold. The later 40 frames are enough for the rest of the hold and the descent.
    host.RunFrames(12);
    EXPECT_FLOAT_EQ(Height(), 2.0f);
    EXPECT_FALSE(called);
    host.RunFrames(40);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    EXPECT_EQ(runner->m_AnimState, State::Running);
    EXPECT_TRUE(called);
    EXPECT_EQ(states, (std::vector<std::string>{"Jumping", "Flying", "Landing", "Running"}));
}

TEST_F(RunnerModifiers, AnEffectorMeetingNoRunnerOnlyDoesItsBaseInteraction) {
    // This object has no Runner on it or above it, so the pad finds nobody to lift.
    Platform::GameObject* stranger = world.CreateObject("Stranger");
    auto* collider = stranger->AddComponent<Platform::SphereCollider>();
    Platform::GameObject* visual = world.CreateObject("Visual");
    JumpEffector* pad = MakeTrackObject<JumpEffector>("Pad");
    pad->m_Container = visual;
    pad->m_DestroyOnInteraction = true;
    pad->OnInteraction(*collider);
    EXPECT_FALSE(visual->ActiveSelf()) << "the base interaction closes it";
    // Frames pass before the check so that a jump started by mistake would show in the height.
    host.RunFrames(40);
    EXPECT_EQ(Height(), 0.0f);
    EXPECT_TRUE(states.empty());
}

TEST_F(RunnerModifiers, AColourGateRecoloursTheFirstSlotOfEveryListedRenderer) {
    auto* red = world.Assets().Create<Platform::Material>("Red");
    auto* blue = world.Assets().Create<Platform::Material>("Blue");
    auto* skin = world.Assets().Create<Platform::Material>("Skin");
    auto* bodyRenderer =
        world.CreateObject("Body", rotation->GetTransform())->AddComponent<Platform::Renderer>();
    auto* capRenderer =
        world.CreateObject("Cap", rotation->GetTransform())->AddComponent<Platform::Renderer>();
    bodyRenderer->materials = {blue, skin};
    capRenderer->materials = {blue};
    runner->m_Renderers = {bodyRenderer, capRenderer};

    ColorGate* gate = MakeTrackObject<ColorGate>("Gate");
    gate->m_RunnerColor = red;
    gate->m_GateColor = red;
    gate->m_Renderer = world.CreateObject("Panel")->AddComponent<Platform::Renderer>();
    // The panel's renderer must be set before this call, which puts the gate's material into its
    // first slot.
    gate->OnValidate();
    EXPECT_EQ(gate->m_Renderer->GetMaterial(0), red);

    gate->OnInteraction(*body);
    EXPECT_EQ(bodyRenderer->GetMaterial(0), red);
    EXPECT_EQ(bodyRenderer->GetMaterial(1), skin) << "other slots keep their materials";
    EXPECT_EQ(capRenderer->GetMaterial(0), red);
    // The gate remembers the object that carries the collider, here the rotation container, not
    // the runner's root.
    EXPECT_TRUE(gate->HasInteracted(*body->GetGameObject())) << "the gate counts the runner once";
}

TEST_F(RunnerModifiers, AWallStopsARunnerUnlessItShowsTheWallsColour) {
    auto* red = world.Assets().Create<Platform::Material>("Red");
    auto* blue = world.Assets().Create<Platform::Material>("Blue");
    auto* bodyRenderer =
        world.CreateObject("Body", rotation->GetTransform())->AddComponent<Platform::Renderer>();
    // The first slot is the colour the runner shows, and a wall's pass material is compared with
    // it.
    bodyRenderer->materials = {blue};
    runner->m_Renderers = {bodyRenderer};
    struct Case {
        const char* name;
        Platform::Material* pass;  // the colour wall's, none for a plain wall
        bool passes;
    };
    const Case cases[] = {{"a colour wall of the runner's colour", blue, true},
                          {"a colour wall of another colour", red, false},
                          {"a plain wall", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the runner fallen, and a fallen runner ignores walls, so
        // it is put back to Running each time.
        runner->ChangeAnimation(State::Running);
        Platform::GameObject* visual = world.CreateObject("Wall Graphics");
        auto* wall = MakeTrackObject<Corvane::RunnerGenerator::RunnerBarrier>("Wall");
        wall->m_PassMaterial = c.pass;
        wall->m_Container = visual;
        wall->m_DestroyOnInteraction = true;
        wall->OnInteraction(*body);
        EXPECT_EQ(runner->m_AnimState, c.passes ? State::Running : State::Death);
        EXPECT_EQ(visual->ActiveSelf(), !c.passes) << "a wall that lets the runner through opens";
    }
    // The plain wall comes last in the table and leaves the runner in Death, which this check
    // relies on: with the list emptied, any new entry would be a second fall.
    states.clear();
    MakeTrackObject<Corvane::RunnerGenerator::RunnerBarrier>("Another")->OnInteraction(*body);
    EXPECT_TRUE(states.empty()) << "a fallen runner does not fall again";
}

}  // namespace
