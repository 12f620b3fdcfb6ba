/*
 * Feeds scripted or direct input into an InputSystem and checks the finger events and key states
 * that come out in each frame. The Touch fixture connects handlers that turn events into short
 * text lines, and tests run frames and collect those lines with Take. Input takes effect only when
 * a frame runs. Script steps name the frame in which they happen, counted from 1 at the first
 * RunFrames call.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

using namespace Platform;

namespace {

// The log keeps events in the order they fire, so a test checks order and content together. A
// gesture line lists index:deltaX for each finger, with the delta cut to a whole number.
class Touch : public ::testing::Test {
protected:
    Touch() {
        world.Scenes().CreateScene("Main");
        input = world.GetSystem<InputSystem>();
        // The input system owns the source. The cast is valid because the object passed in is a
        // ScriptedInput, and the pointer serves only to add steps later.
        script = &static_cast<ScriptedInput&>(input->AddSource(std::make_unique<ScriptedInput>()));
        touch = TouchService::Current();
        downs = touch->OnFingerDown.Connect(
            [this](const Finger& f) { log.push_back("down " + std::to_string(f.index)); });
        ups = touch->OnFingerUp.Connect(
            [this](const Finger& f) { log.push_back("up " + std::to_string(f.index)); });
        gestures = touch->OnGesture.Connect([this](const std::vector<Finger>& fingers) {
            std::string line = "gesture";
            for (const Finger& f : fingers)
                line +=
                    " " + std::to_string(f.index) + ":" + std::to_string(static_cast<int>(f.screenDelta.x));
            log.push_back(line);
            if (!fingers.empty()) gestureDx += fingers[0].screenDelta.x;
        });
    }
    // The handlers capture this, so they are disconnected before the log and the other members go
    // away.
    ~Touch() override {
        touch->OnFingerDown.Disconnect(downs);
        touch->OnFingerUp.Disconnect(ups);
        touch->OnGesture.Disconnect(gestures);
    }
    // Empties the log as it returns it, so each check sees only what happened since the previous
    // one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // Declared before the host, which is built on it; members are created in this order and
    // destroyed in reverse.
    World world;
    HeadlessHost host{world};
    InputSystem* input = nullptr;
    ScriptedInput* script = nullptr;
    TouchService* touch = nullptr;
    std::vector<std::string> log;
    float gestureDx = 0.0f;
    ConnectionId downs = 0, ups = 0, gestures = 0;
};

TEST_F(Touch, ADragGivesDownGesturesWithFrameDeltasAndUp) {
    // Finger 7 goes down in frame 2, moves in frames 3 to 6 and lifts in frame 7. 400 units in 4
    // moves give 100 per frame, and the source's id 7 is reported as index 0.
    script->Drag(7, 2, 4, {100, 50}, {500, 90});
    host.RunFrames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(touch->FingerCount(), 0);
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "gesture 0:0"}));
    EXPECT_EQ(touch->FingerCount(), 1);
    host.RunFrames(4);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"gesture 0:100", "gesture 0:100", "gesture 0:100", "gesture 0:100"}));
    ASSERT_EQ(touch->Fingers().size(), 1u);
    EXPECT_EQ(touch->Fingers()[0].screenPosition, glm::vec2(500, 90));
    EXPECT_EQ(touch->Fingers()[0].startScreenPosition, glm::vec2(100, 50));
    host.RunFrames(1);
    // The frame of the lift brings no gesture, as no finger is left touching.
    EXPECT_EQ(Take(), (std::vector<std::string>{"up 0"}));
    EXPECT_EQ(touch->FingerCount(), 0);
    EXPECT_FLOAT_EQ(gestureDx, 400.0f);
    host.RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

// Ids 10 and 11 get indices 0 and 1. When 10 lifts, 11 keeps index 1 and is not renumbered, and id
// 12 then takes the free 0.
TEST_F(Touch, FingersGetTheLowestFreeIndexAndGesturesCarryAllTouching) {
    script->Down(1, 10, {0, 0})
        .Down(1, 11, {50, 0})
        .Move(2, 11, {60, 0})
        .Up(3, 10, {0, 0})
        .Down(4, 12, {9, 9});
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "down 1", "gesture 0:0 1:0"}));
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"gesture 0:0 1:10"}));
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"up 0", "gesture 1:0"}));
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "gesture 0:0 1:0"}));
    EXPECT_EQ(touch->FingerCount(), 2);
}

// Both events arrive before a single frame and are still reported in order. A gesture covers only
// fingers that are touching after the frame's events, and here there are none.
TEST_F(Touch, ATapWithinOneFrameIsADownAndAnUpWithoutAGesture) {
    input->Feed().FingerDown(3, {10, 10});
    input->Feed().FingerUp(3, {10, 10});
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "up 0"}));
    EXPECT_EQ(touch->FingerCount(), 0);
}

TEST_F(Touch, ClearedFingersStillHeldComeBackWithADown) {
    script->Down(1, 5, {0, 0}).Move(3, 5, {30, 0}).Up(5, 5, {30, 0});
    host.RunFrames(2);
    Take();
    touch->ClearFingers();
    EXPECT_EQ(touch->FingerCount(), 0);
    host.RunFrames(1);  // frame 3: the finger is still held, and moved meanwhile
    // The finger starts afresh at its current place: the move from 0 to 30 is not reported as a
    // delta.
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "gesture 0:0"}));
    EXPECT_EQ(touch->Fingers()[0].screenPosition, glm::vec2(30, 0));
    host.RunFrames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"gesture 0:0", "up 0"}));
}

// Clearing forgets the finger without an up event, and the lift in the next frame finds nothing to
// end.
TEST_F(Touch, ClearingThenLiftingInTheSameFrameEndsQuietly) {
    script->Down(1, 5, {0, 0}).Up(2, 5, {0, 0});
    host.RunFrames(1);
    Take();
    touch->ClearFingers();
    host.RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Touch, TheMouseIsOneFinger) {
    InputFeed& feed = input->Feed();
    // Moving without the button gives no events, so the log later starts with the press. The delta
    // of 15 is 25 - 10.
    feed.Mouse({10, 10}, false);
    host.RunFrames(1);
    feed.Mouse({10, 10}, true);
    host.RunFrames(1);
    feed.Mouse({25, 10}, true);
    host.RunFrames(1);
    feed.Mouse({25, 10}, false);
    host.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 0", "gesture 0:0", "gesture 0:15", "up 0"}));
}

TEST_F(Touch, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    auto c = touch->OnFingerDown.Connect([](const Finger&) { throw std::runtime_error("boom"); });
    input->Feed().FingerDown(1, {0, 0});
    host.RunFrames(1);
    touch->OnFingerDown.Disconnect(c);
    // The finger is registered even though the handler for its down event threw.
    EXPECT_EQ(touch->FingerCount(), 1);
}

TEST(Keys, DownAndUpHoldForTheFrameOfTheChange) {
    World world;
    world.Scenes().CreateScene("Main");
    HeadlessHost host(world);
    auto* input = world.GetSystem<InputSystem>();
    auto& script = static_cast<ScriptedInput&>(input->AddSource(std::make_unique<ScriptedInput>()));
    // A is down in frame 2 and up in frame 4. PressKey puts W down in frame 4 and up again in
    // frame 5, which is the last step of the script.
    script.KeyDown(2, Key::A).KeyUp(4, Key::A).PressKey(4, Key::W);
    host.RunFrames(1);
    EXPECT_FALSE(Keyboard::KeyDown(Key::A));
    host.RunFrames(1);
    EXPECT_TRUE(Keyboard::KeyDown(Key::A));
    EXPECT_TRUE(Keyboard::KeyHeld(Key::A));
    host.RunFrames(1);
    EXPECT_FALSE(Keyboard::KeyDown(Key::A));
    EXPECT_TRUE(Keyboard::KeyHeld(Key::A));
    host.RunFrames(1);
    // In the frame of the release the key counts as up and no longer as held.
    EXPECT_TRUE(Keyboard::KeyUp(Key::A));
    EXPECT_FALSE(Keyboard::KeyHeld(Key::A));
    EXPECT_TRUE(Keyboard::KeyDown(Key::W));
    host.RunFrames(1);
    EXPECT_TRUE(Keyboard::KeyUp(Key::W));
    EXPECT_FALSE(Keyboard::KeyDown(Key::W));
    EXPECT_TRUE(script.Finished());
}

}  // namespace
