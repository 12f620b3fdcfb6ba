#pragma once
// A world with one scene, run at 0.1 s frames so that effect timings land on whole frames.

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace FeedbackTest {

class FeedbackFixture : public ::testing::Test {
protected:
    // One frame first, so that the clock has a frame time when tests start playing.
    FeedbackFixture() {
        world.Scenes().CreateScene("Main");
        host.RunFrames(1);
    }

    Platform::FeedbackPlayer& MakePlayer(const std::string& name = "Player") {
        return *world.CreateObject(name)->AddComponent<Platform::FeedbackPlayer>();
    }
    void Run(int frames) { host.RunFrames(frames); }

    Platform::World world;
    Platform::HeadlessHost host{world, 0.1f};
};

}  // namespace FeedbackTest
