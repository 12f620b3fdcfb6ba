#pragma once
// A small headless world for the gang's steering, camera and track-prop behaviours: the content's
// data assets (remote values), an event bus, scripted fingers and a gang root with its formation
// child. Tests raise the level-loop events themselves instead of running the whole loop.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/remote/RemoteVariables.h"
#include "flow/EventManager.h"
#include "flow/EventParams.h"
#include "gang/GangSettings.h"
#include "platform/GameObject.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace SteeringTest {

class SteeringWorld : public ::testing::Test {
protected:
    SteeringWorld() {
        world.SetContentRoot(GR_CONTENT_DIR);
        world.Scenes().CreateScene("Main");
        world.CreateObject("EventManager")->AddComponent<Corvane::Managers::EventManager>();
        auto* input = world.GetSystem<Platform::InputSystem>();
        script = &static_cast<Platform::ScriptedInput&>(
            input->AddSource(std::make_unique<Platform::ScriptedInput>()));
    }

    Corvane::Data::Remote::Parameters& Parameters() {
        return Corvane::Data::Remote::RemoteVariables::Instance()->m_Parameters;
    }
    void SetHoldMode(bool on) { Parameters().m_CharacterStopAction = on; }

    static void Raise(const std::string& event) {
        Corvane::Managers::EventManager::TriggerEvent(event, Corvane::Managers::EventParams{});
    }

    // A gang root with GangSettings and a "MemberPositions" child.
    GangSettings* MakeGang(float sensitivity = 1.0f, glm::vec2 limits = {-3.0f, 3.0f},
                           float forwardSpeed = 10.0f) {
        Platform::GameObject* root = world.CreateObject("Gang");
        memberPositions = world.CreateObject("MemberPositions", root->GetTransform())->GetTransform();
        GangSettings* gang = root->AddComponent<GangSettings>();
        gang->m_HorizontalMoveSpeed = sensitivity;
        gang->m_HorizontalLimits = limits;
        gang->m_VerticalMoveSpeed = forwardSpeed;
        return gang;
    }

    // The frame number the next RunFrames(1) will run (the scripted input counts frames from 1).
    int64_t NextFrame() const { return world.FrameNumber() + 1; }

    Platform::World world;
    Platform::HeadlessHost host{world, 0.02f};
    Platform::ScriptedInput* script = nullptr;
    Platform::Transform* memberPositions = nullptr;
};

}  // namespace SteeringTest
