// The headless host feeds the engine like a window would: injected touches reach the input system and
// the interface, the quit request becomes the application's quit notice, vibrations are recorded.

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/HostEvents.h"
#include "platform/backend/HostInputSystem.h"
#include "platform/backend/ServiceBridge.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Services.h"

using namespace Platform;

namespace {

TEST(HeadlessBackend, InjectedEventsReachTheEngineInOrderAtTheInputStage) {
    ScopedServices services(ServiceSet{nullptr, nullptr, nullptr, std::make_unique<ApplicationService>()});
    World world;
    world.Scenes().CreateScene("Main");
    HeadlessBackend backend;
    world.AddSystem(std::make_unique<HostInputSystem>(backend));
    ServiceBridge bridge(world, backend);
    std::vector<PointerPhase> seen;
    ScopedConnection c(HostEvents::Pointer(), HostEvents::Pointer().Connect(
                                                  [&](const PointerEvent& e) { seen.push_back(e.phase); }));
    backend.InjectPointer({3, PointerPhase::Began, {100, 200}, false});
    backend.InjectPointer({3, PointerPhase::Moved, {150, 200}, false});
    EXPECT_TRUE(seen.empty());  // nothing happens before the frame's input stage
    HeadlessHost(world).RunFrames(1);
    EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Began, PointerPhase::Moved}));
    // The touch is down in the very frame whose input stage took it, whichever system came first.
    ASSERT_NE(world.GetSystem<InputSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<InputSystem>()->Touch().FingerCount(), 1);
    backend.InjectPointer({3, PointerPhase::Ended, {150, 200}, false});
    HeadlessHost(world).RunFrames(1);
    EXPECT_EQ(world.GetSystem<InputSystem>()->Touch().FingerCount(), 0);

    bool quitting = false;
    ScopedConnection q(Services::GetApplication().Quitting(),
                       Services::GetApplication().Quitting().Connect([&] { quitting = true; }));
    backend.InjectQuit();
    HeadlessHost(world).RunFrames(1);
    EXPECT_TRUE(quitting);
    EXPECT_TRUE(Services::GetApplication().IsQuitting());
}

TEST(HeadlessBackend, RecordsVibrationsAndSyncsAndReportsItsScreen) {
    HeadlessBackend::Settings settings;
    settings.screen = {720, 1280, 320.0f, 2.0f};
    HeadlessBackend backend(settings);
    backend.Vibrate(20);
    backend.Vibrate(60);
    EXPECT_EQ(backend.Vibrations(), (std::vector<int32_t>{20, 60}));
    backend.PersistentDataChanged();
    EXPECT_EQ(backend.DataSyncs(), 1);
    EXPECT_EQ(backend.Screen().width, 720);
    EXPECT_FALSE(backend.HasGraphics());
    EXPECT_EQ(backend.AudioDeviceName(), "null");
}

}  // namespace
