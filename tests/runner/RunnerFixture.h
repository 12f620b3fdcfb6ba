/*
 * Tests derive from RunnerWorld and start with a runner that is wired and has lived through one
 * frame. The constructor builds the track first, then the object tree with its systems and
 * modifiers, and last the Runner that refers to them all. A test then sends requests through the
 * modifiers or track objects, runs frames on the host, and reads the outcome from the follower's
 * speed, the containers' local pose and the recorded animation states.
 */
#pragma once
// A runner built as content would build it: a straight spline, the runner's object with its follower,
// a movement container holding a rotation container, and below the runner its systems and modifiers.
// The steering world around it gives the remote values, the event bus and scripted fingers.

#include <string>
#include <vector>

#include "gang/SteeringFixture.h"
#include "platform/physics/Colliders.h"
#include "platform/spline/SplinePath.h"
#include "runner/FlyModifier.h"
#include "runner/FlySystem.h"
#include "runner/HorizontalMovementSystem.h"
#include "runner/JumpModifier.h"
#include "runner/JumpSystem.h"
#include "runner/Runner.h"
#include "runner/SpeedModifier.h"

namespace RunnerTest {

using Corvane::RunnerGenerator::Runner;
using State = Runner::AnimationState;

// The pointers refer to objects created through the world, and the fixture deletes none of them. A
// test that destroys one of these objects must not use its pointer afterwards.
class RunnerWorld : public SteeringTest::SteeringWorld {
protected:
    RunnerWorld() {
        Platform::GameObject* track = world.CreateObject("Track");
        spline = track->AddComponent<Platform::SplinePath>();
        spline->ControlPoints = {{0, 0, 0}, {0, 0, -50}, {0, 0, -100}};

        Platform::GameObject* root = world.CreateObject("Runner");
        follower = root->AddComponent<Platform::SplineFollower>();
        follower->Spline = spline;
        movement = world.CreateObject("Movement", root->GetTransform());
        // Rotation hangs below movement, so a turn changes the yaw without touching the side
        // offset or the height. The body collider sits here, two levels below the Runner
        // component, so whoever is handed the collider has to find the runner further up.
        rotation = world.CreateObject("Rotation", movement->GetTransform());
        body = rotation->AddComponent<Platform::CapsuleCollider>();
        body->isTrigger = true;
        Platform::GameObject* systems = world.CreateObject("Systems", root->GetTransform());
        mover = systems->AddComponent<Corvane::RunnerGenerator::HorizontalMovementSystem>();
        // This is the cruise speed that recovering speed changes come back to in the modifier
        // tests.
        mover->m_MoveSpeed = 5.0f;
        jumper = systems->AddComponent<Corvane::RunnerGenerator::JumpSystem>();
        flyer = systems->AddComponent<Corvane::RunnerGenerator::FlySystem>();
        speed = systems->AddComponent<Corvane::RunnerGenerator::SpeedModifier>();
        jump = systems->AddComponent<Corvane::RunnerGenerator::JumpModifier>();
        fly = systems->AddComponent<Corvane::RunnerGenerator::FlyModifier>();

        runner = root->AddComponent<Runner>();
        runner->m_SplineController = follower;
        runner->m_MovementContainer = movement;
        runner->m_RotationContainer = rotation;
        runner->m_MovementSystem = mover;
        runner->m_JumpSystem = jumper;
        runner->m_FlySystem = flyer;
        runner->m_SpeedModifier = speed;
        runner->m_JumpModifier = jump;
        runner->m_FlyModifier = fly;
        // Listening begins before the first frame, so states announced during the start are
        // recorded too; a test that wants only its own must clear the list. The listener holds the
        // fixture's address.
        runner->AnimationEvent.AddListener([this](const std::string& state) { states.push_back(state); });
        host.RunFrames(1);  // first starts: the systems find their runner
    }

    // Local values leave out the travel along the track: a height of 0 is the running level.
    float Height() const { return movement->GetTransform()->LocalPosition().y; }
    float SideX() const { return movement->GetTransform()->LocalPosition().x; }
    float Yaw() const { return rotation->GetTransform()->LocalEulerAngles().y; }

    Platform::SplinePath* spline = nullptr;
    Platform::SplineFollower* follower = nullptr;
    Platform::GameObject* movement = nullptr;
    Platform::GameObject* rotation = nullptr;
    Platform::CapsuleCollider* body = nullptr;
    Corvane::RunnerGenerator::HorizontalMovementSystem* mover = nullptr;
    Corvane::RunnerGenerator::JumpSystem* jumper = nullptr;
    Corvane::RunnerGenerator::FlySystem* flyer = nullptr;
    Corvane::RunnerGenerator::SpeedModifier* speed = nullptr;
    Corvane::RunnerGenerator::JumpModifier* jump = nullptr;
    Corvane::RunnerGenerator::FlyModifier* fly = nullptr;
    Runner* runner = nullptr;
    std::vector<std::string> states;  // every animation state the runner announced, in order
};

}  // namespace RunnerTest
