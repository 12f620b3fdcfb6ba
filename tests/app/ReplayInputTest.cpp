// Replayed touches reach the touch service at their frames, as a host's would; replayed frame times and
// actions the game cannot take.

#include <gtest/gtest.h>

#include <memory>

#include "Replay.h"
#include "platform/HeadlessHost.h"
#include "platform/backend/HostEvents.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchService.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Services.h"

namespace {

using Gangrun::RecordedEvent;
using Kind = RecordedEvent::Kind;
using Platform::PointerPhase;

// Fills the pointer part by position, in the order id, phase, position, mouse flag, so it depends
// on the order in which those fields are declared.
RecordedEvent Touch(int64_t frame, PointerPhase phase, int64_t id, glm::vec2 at, bool mouse = false) {
    RecordedEvent e;
    e.frame = frame;
    e.kind = Kind::Pointer;
    e.pointer = {id, phase, at, mouse};
    return e;
}

// Steps the host one frame at a time and checks the fingers after each step, so an event delivered
// a frame early or late shows up. Finger 7 lives from frame 2 to 5, the mouse from 4 to 6, and
// finger 1 from 7 until the release at 8.
TEST(ReplayInput, TouchesReachTheTouchServiceAtTheirFrames) {
    auto recording = std::make_shared<Gangrun::Recording>();
    recording->events = {
        Touch(2, PointerPhase::Began, 7, {100.0f, 200.0f}),
        Touch(3, PointerPhase::Moved, 7, {130.0f, 200.0f}),
        Touch(3, PointerPhase::Moved, 7, {150.0f, 210.0f}),
        Touch(4, PointerPhase::Began, 0, {5.0f, 5.0f}, true),
        Touch(5, PointerPhase::Ended, 7, {150.0f, 210.0f}),
        Touch(6, PointerPhase::Cancelled, 0, {6.0f, 5.0f}, true),
    };
    RecordedEvent released;
    released.frame = 8;
    released.kind = Kind::ReleaseAll;
    recording->events.push_back(released);
    recording->events.push_back(Touch(7, PointerPhase::Began, 1, {1.0f, 1.0f}));  // lifted by the release
    // The release at frame 8 was added before the touch at frame 7, so the list has to be put in
    // order. The sort must be stable: the two moves at frame 3 compare equal, and swapping them
    // would leave the finger at 130 instead of 150.
    std::stable_sort(recording->events.begin(), recording->events.end(),
                     [](const RecordedEvent& a, const RecordedEvent& b) { return a.frame < b.frame; });
    recording->frames = 8;

    Platform::World world;
    Gangrun::AttachReplay(world, recording);
    Platform::TouchService& touch = world.GetSystem<Platform::InputSystem>()->Touch();
    int downs = 0, ups = 0;
    // Both connections are declared after the counters they write to and after the world, so they
    // are cut before either goes away.
    Platform::ScopedConnection down(touch.OnFingerDown,
                                    touch.OnFingerDown.Connect([&](const Platform::Finger&) { ++downs; }));
    Platform::ScopedConnection up(touch.OnFingerUp,
                                  touch.OnFingerUp.Connect([&](const Platform::Finger&) { ++ups; }));
    Platform::HeadlessHost host(world);

    // Frame numbers start at 1, and nothing is recorded for the first.
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 0);
    host.RunFrames(1);
    ASSERT_EQ(touch.FingerCount(), 1);
    EXPECT_EQ(touch.Fingers()[0].screenPosition, glm::vec2(100.0f, 200.0f));
    host.RunFrames(1);
    EXPECT_EQ(touch.Fingers()[0].screenPosition, glm::vec2(150.0f, 210.0f));
    // Both moves of frame 3 arrive within the one frame, so the delta is their sum: (30, 0) and
    // (20, 10) from the start at (100, 200).
    EXPECT_EQ(touch.Fingers()[0].screenDelta, glm::vec2(50.0f, 10.0f));
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 2);  // the mouse is a finger of its own
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 1);
    // Frame 6 cancels the mouse. A cancelled pointer leaves the list just as an ended one does,
    // and it counts as a finger up below.
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 0);
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 1);
    host.RunFrames(1);
    EXPECT_EQ(touch.FingerCount(), 0);
    // Three downs from finger 7, the mouse and finger 1. The matching ups come from three
    // different events: an end, a cancel and the release of everything.
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
}

// The header's interface flag decides whether the replay gets a renderer. Screens are recorded at
// frames 1 and 3, and each must reach both the host's screen and the application service.
TEST(ReplayInput, ARecordingOfADrawnInterfaceLaysItOutOnTheRecordedScreens) {
    auto recording = std::make_shared<Gangrun::Recording>();
    recording->header.interface = true;
    for (auto [frame, width] : {std::pair<int64_t, int32_t>{1, 540}, {3, 720}}) {
        RecordedEvent e;
        e.frame = frame;
        e.kind = Kind::Screen;
        e.screen = {width, 960, 200.0f, 2.0f};
        recording->events.push_back(e);
    }
    recording->frames = 3;
    // The host's screen is shared by the whole process, so it is kept here and put back after the
    // replay's world is gone; otherwise later tests would start with a width of 720.
    const Platform::HostScreen before = Platform::HostEvents::Screen();
    Platform::ScopedServices services(
        Platform::ServiceSet{.application = std::make_unique<Platform::ApplicationService>()});
    {
        Platform::World world;
        Gangrun::AttachReplay(world, recording);
        ASSERT_NE(world.GetSystem<Platform::RenderSystem>(), nullptr);
        Platform::HeadlessHost host(world);
        // Frame 2 has no screen event of its own: a recorded screen stays in force until the next
        // one.
        host.RunFrames(2);
        EXPECT_EQ(Platform::HostEvents::Screen().width, 540);
        EXPECT_EQ(Platform::Services::GetApplication().Screen().width, 540);
        EXPECT_EQ(Platform::Services::GetApplication().Screen().dpi, 200.0f);
        host.RunFrames(1);
        EXPECT_EQ(Platform::HostEvents::Screen().width, 720);
        EXPECT_EQ(Platform::Services::GetApplication().Screen().width, 720);
    }
    Platform::HostEvents::SetScreen(before);

    // A headless recording is replayed without a renderer, as it was recorded.
    recording->header.interface = false;
    // The recording still holds its screen events, so it is the flag alone that decides against a
    // renderer.
    Platform::World headless;
    Gangrun::AttachReplay(headless, recording);
    EXPECT_EQ(headless.GetSystem<Platform::RenderSystem>(), nullptr);
}

// A recorded frame time counts for one frame, unlike a screen. Frame 2 takes 0.05 seconds and
// frame 3 is back at the header's 0.02.
TEST(ReplayClock, RecordedFrameTimesOverrideTheHeadersForTheirFramesOnly) {
    Gangrun::Recording recording;
    recording.header.frameTime = 0.02f;
    for (auto [frame, dt] : {std::pair<int64_t, float>{2, 0.05f}, {5, 0.0f}}) {
        RecordedEvent e;
        e.frame = frame;
        e.kind = Kind::FrameTime;
        e.deltaSeconds = dt;
        recording.events.push_back(e);
    }
    const Gangrun::ReplayClock clock(recording);
    // Whatever time the host measured between its frames, the replay steps as recorded.
    for (const float host : {0.0f, 0.016f, 0.5f}) {
        EXPECT_EQ(clock.FrameSeconds(1, host), 0.02f);
        EXPECT_EQ(clock.FrameSeconds(2, host), 0.05f);
        EXPECT_EQ(clock.FrameSeconds(3, host), 0.02f);
        // Zero is a recorded time like any other and must not be taken for "nothing recorded",
        // which would give 0.02.
        EXPECT_EQ(clock.FrameSeconds(5, host), 0.0f);
        EXPECT_EQ(clock.FrameSeconds(6, host), 0.02f);
    }
}

}  // namespace
