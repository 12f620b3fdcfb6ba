/*
 * Exercises the application-wide notices for quitting, low memory and screen data, with the quit
 * path followed from a real process signal. A raised signal is only marked as pending, and polling
 * the service turns that mark into the Quitting notice. The last test lets a system in the world
 * do the polling, so a running frame is all it takes.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/QuitSignalPoller.h"
#include "platform/services/Services.h"

using namespace Platform;

namespace {

// Installs the quit handlers for one test and always puts the previous ones back.
struct QuitHandlersInstalled {
    // The pending mark is process-wide, so one left by earlier code is cleared before the handlers
    // go in.
    QuitHandlersInstalled() {
        TakeQuitSignal();
        InstallQuitSignalHandlers();
    }
    ~QuitHandlersInstalled() {
        // Handlers are removed before the mark is cleared, so they cannot set it again after the
        // clearing.
        RestoreQuitSignalHandlers();
        TakeQuitSignal();
    }
};

}  // namespace

TEST(ApplicationService, QuitIsAnnouncedOnce) {
    ApplicationService app;
    int quits = 0;
    app.Quitting().Connect([&] { ++quits; });
    EXPECT_FALSE(app.IsQuitting());
    app.Quit();
    app.Quit();
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(quits, 1);
}

TEST(ApplicationService, LowMemoryAndScreen) {
    ApplicationService app;
    int warnings = 0;
    app.LowMemory().Connect([&] { ++warnings; });
    app.NotifyLowMemory();
    EXPECT_EQ(warnings, 1);

    EXPECT_EQ(app.Screen().width, 1080);
    EXPECT_EQ(app.Screen().height, 1920);
    EXPECT_FLOAT_EQ(app.Screen().dpi, 440.0f);
    app.SetScreen({720, 1280, 320.0f});
    EXPECT_EQ(app.Screen().width, 720);
}

TEST(ApplicationService, SignalsBecomeTheQuitNoticeWhenPolled) {
    // Each signal gets its own service, since a service announces quitting only once.
    for (int signal : {SIGINT, SIGTERM}) {
        QuitHandlersInstalled handlers;
        ApplicationService app;
        int quits = 0;
        app.Quitting().Connect([&] { ++quits; });
        app.PollQuitSignal();
        EXPECT_EQ(quits, 0);

        // raise() returns only after the handler has run in this thread, so the pending mark can
        // be checked at once.
        ASSERT_EQ(std::raise(signal), 0);
        // The handler only marks the signal; nothing runs until the frame polls.
        EXPECT_TRUE(QuitSignalPending());
        EXPECT_EQ(quits, 0);
        app.PollQuitSignal();
        EXPECT_EQ(quits, 1) << "signal " << signal;
        EXPECT_FALSE(QuitSignalPending());
    }
}

TEST(ApplicationService, TheFramePollsForQuitSignals) {
    QuitHandlersInstalled handlers;
    // The poller is given no service, so the one under test has to be installed globally before
    // frames run.
    ScopedServices services({.application = std::make_unique<ApplicationService>()});
    World world;
    world.Scenes().CreateScene("Main");
    world.AddSystem(std::make_unique<QuitSignalPoller>());
    HeadlessHost host(world);
    host.RunFrames(1);
    EXPECT_FALSE(Services::GetApplication().IsQuitting());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    host.RunFrames(1);
    EXPECT_TRUE(Services::GetApplication().IsQuitting());
}
