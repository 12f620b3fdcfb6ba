// The debug displays follow the remote switch; a low-memory warning turns sound and haptics off in the
// player's settings, and the next save keeps them off.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "flow/PerformanceManager.h"
#include "platform/HeadlessHost.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

using Corvane::Data::Local::PlayerData;
using Corvane::Data::Remote::RemoteVariables;
using Corvane::Managers::PerformanceManager;

namespace {

// Matched as a plain substring of the saved text, so key order and the absence of spaces matter. A
// change in how the settings are written has to be repeated here.
const char* const kSettingsOff = R"("m_Settings":{"m_IsSoundOn":false,"m_IsHapticOn":false,"IsHatOn":true})";

// Service doubles for one test. Made before the world and released after it: the manager stays
// connected to the application's low-memory notice until the world destroys it.
class PerformanceServices {
public:
    // The optional map supplies remote values by key, each value being JSON text. Without it the
    // remote configuration has no entries.
    explicit PerformanceServices(std::map<std::string, std::string> remoteValues = {}) {
        auto storageDouble = std::make_unique<Platform::MemoryStorage>();
        auto applicationDouble = std::make_unique<Platform::ApplicationService>();
        // The plain pointers are taken before the moves below. Afterwards the local owners are
        // empty and would give null.
        storage = storageDouble.get();
        application = applicationDouble.get();
        m_Services = std::make_unique<Platform::ScopedServices>(Platform::ServiceSet{
            .storage = std::move(storageDouble),
            .remoteConfig = std::make_unique<Platform::StaticRemoteConfig>(std::move(remoteValues)),
            .analytics = std::make_unique<Platform::RecordingAnalytics>(),
            .application = std::move(applicationDouble)});
    }

    // Both pointers are borrowed from the installed service set and are valid as long as
    // m_Services lives.
    Platform::MemoryStorage* storage = nullptr;
    Platform::ApplicationService* application = nullptr;

private:
    std::unique_ptr<Platform::ScopedServices> m_Services;
};

// Builds the manager and its two debug objects by hand, without content, so each test can call
// Setup or send a low-memory notice directly. Members are constructed in declaration order, which
// puts the services in place before the world.
class PerformanceManagerTest : public ::testing::Test {
protected:
    PerformanceManagerTest() : world(std::make_unique<Platform::World>()) {
        // A fixed seed makes any use of the platform's random numbers repeat from run to run.
        Platform::Random::Seed(1234);
        world->Scenes().CreateScene("Main");
        player = world->Assets().Create<PlayerData>("PlayerData");
        remote = world->Assets().Create<RemoteVariables>("RemoteVariables");
        manager = world->CreateObject("PerformanceManager")->AddComponent<PerformanceManager>();
        Platform::GameObject* debug = world->CreateObject("Debug");
        counter = world->CreateObject("FPS Counter", debug->GetTransform());
        console = world->CreateObject("Debug Console", debug->GetTransform());
        // These references tell Setup which objects to switch. Nothing is looked up by name here,
        // so a test can empty one to take its object out of the manager's reach.
        manager->m_FPSCounter = counter;
        manager->m_DebugConsole = console;
    }
    // The world goes first, while the services its manager is connected to still exist.
    ~PerformanceManagerTest() override { world.reset(); }

    // Call this only after a save has succeeded: at() throws when no file exists under the
    // player's data path.
    const std::string& SavedText() { return services.storage->files.at(player->DataPath()); }

    PerformanceServices services;
    std::unique_ptr<Platform::World> world;
    // This pointer and those below it refer to objects owned by the world and are dangling once
    // the world is reset.
    PlayerData* player = nullptr;
    RemoteVariables* remote = nullptr;
    PerformanceManager* manager = nullptr;
    Platform::GameObject* counter = nullptr;
    Platform::GameObject* console = nullptr;
};

}  // namespace

// Runs all four combinations of remote switch and earlier state, so Setup has to turn objects on,
// turn them off, and leave alone those that already match.
TEST_F(PerformanceManagerTest, DebugObjectsAreActiveExactlyWhenTheRemoteSwitchIsOn) {
    for (bool remoteOn : {true, false})
        for (bool wereActive : {true, false}) {
            SCOPED_TRACE(std::string(remoteOn ? "on" : "off") +
                         (wereActive ? ", were active" : ", were not"));
            remote->m_Parameters.m_DebugConsole = remoteOn;
            counter->SetActive(wereActive);
            console->SetActive(wereActive);
            manager->Setup();
            EXPECT_EQ(counter->ActiveSelf(), remoteOn);
            EXPECT_EQ(console->ActiveSelf(), remoteOn);
        }
}

// The console is destroyed and the counter's reference is emptied. Although the switch is off, the
// counter stays active because the manager no longer refers to it, and the reference to the
// destroyed console reads as null.
TEST_F(PerformanceManagerTest, SetupLeavesAloneWhatItDoesNotReferToAndCopesWithGoneObjects) {
    remote->m_Parameters.m_DebugConsole = false;
    world->Destroy(console);
    manager->m_FPSCounter.Reset();
    manager->Setup();
    EXPECT_TRUE(counter->ActiveSelf());
    EXPECT_EQ(manager->m_DebugConsole.Get(), nullptr);
}

TEST_F(PerformanceManagerTest, LowMemoryWarningTurnsSoundAndHapticsOffAndTheNextSaveKeepsThemOff) {
    // Set to true so that the checks below can tell switching off sound and haptics from switching
    // off or resetting every setting.
    player->m_Data.m_Settings.IsHatOn = true;
    ASSERT_TRUE(player->m_Data.m_Settings.m_IsSoundOn);
    ASSERT_TRUE(player->m_Data.m_Settings.m_IsHapticOn);

    services.application->NotifyLowMemory();

    EXPECT_FALSE(player->m_Data.m_Settings.m_IsSoundOn);
    EXPECT_FALSE(player->m_Data.m_Settings.m_IsHapticOn);
    EXPECT_TRUE(player->m_Data.m_Settings.IsHatOn);
    EXPECT_EQ(services.storage->writeCount, 0);  // the warning itself writes nothing

    // The save is requested explicitly, since the notice only changed the settings in memory. The
    // saved text must then hold both switched-off values next to the untouched third one.
    ASSERT_TRUE(player->SaveData());
    EXPECT_NE(SavedText().find(kSettingsOff), std::string::npos) << SavedText();
}

// Sends the same notice to a disabled, a re-enabled and a destroyed manager. The settings change
// only in the middle case, which shows that enabling connects the manager again.
TEST_F(PerformanceManagerTest, OnlyAnEnabledManagerListens) {
    manager->SetEnabled(false);
    services.application->NotifyLowMemory();
    EXPECT_TRUE(player->m_Data.m_Settings.m_IsSoundOn);
    EXPECT_TRUE(player->m_Data.m_Settings.m_IsHapticOn);

    manager->SetEnabled(true);
    services.application->NotifyLowMemory();
    EXPECT_FALSE(player->m_Data.m_Settings.m_IsSoundOn);
    EXPECT_FALSE(player->m_Data.m_Settings.m_IsHapticOn);

    // Settings switched on again by the player stay on once the manager is gone.
    player->m_Data.m_Settings.m_IsSoundOn = true;
    // Sound was just switched back on, so if the destroyed manager still reacted to the next
    // notice, the final check would find it off.
    world->Destroy(manager->GetGameObject());
    services.application->NotifyLowMemory();
    EXPECT_TRUE(player->m_Data.m_Settings.m_IsSoundOn);
}

TEST_F(PerformanceManagerTest, LowMemoryWithoutPlayerDataIsHarmless) {
    // Reset before the assignment, because make_unique would otherwise build the second world
    // while the first still existed. The new world gets no PlayerData, so Instance() is null when
    // the notice arrives.
    world.reset();
    world = std::make_unique<Platform::World>();
    world->Scenes().CreateScene("Main");
    world->CreateObject("PerformanceManager")->AddComponent<PerformanceManager>();
    services.application->NotifyLowMemory();
    EXPECT_EQ(PlayerData::Instance(), nullptr);
}

// The game's own main scene: the manager's references and the start-up call are wired by content.
TEST(PerformanceManagerStartUp, RemoteSwitchDecidesTheDebugObjectsAndAWarningReachesTheQuitSave) {
    for (bool remoteOn : {true, false}) {
        SCOPED_TRACE(remoteOn);
        // The remote value is itself a JSON object stored under "Parameters", for example
        // {"m_DebugConsole":true}. The services are made anew in each round, so nothing saved in
        // the first reaches the second.
        PerformanceServices services(
            {{"Parameters", std::string(R"({"m_DebugConsole":)") + (remoteOn ? "true" : "false") + "}"}});
        auto world = std::make_unique<Platform::World>();
        world->SetContentRoot(GR_CONTENT_DIR);
        Platform::HeadlessHost host(*world);
        ASSERT_NE(world->Scenes().LoadScene("Main"), nullptr);
        Platform::GameObject* debug = world->FindObjectByName("Debug");
        ASSERT_NE(debug, nullptr);
        Platform::Transform* counterTransform = debug->GetTransform()->Find("FPS Counter");
        Platform::Transform* consoleTransform = debug->GetTransform()->Find("Debug Console");
        ASSERT_NE(counterTransform, nullptr);
        ASSERT_NE(consoleTransform, nullptr);
        Platform::GameObject* counter = counterTransform->GetGameObject();
        Platform::GameObject* console = consoleTransform->GetGameObject();
        // Whatever the content starts them as, the start-up decides.
        counter->SetActive(!remoteOn);
        // Both objects start opposite to the expected result, so the checks below can pass only if
        // the start-up has really switched them.
        console->SetActive(!remoteOn);

        // The remote variables become ready while frames run, so the test steps the host until
        // then, with 120 as the limit. The null check covers the time before an instance exists.
        ASSERT_TRUE(host.RunUntil(
            [] {
                const RemoteVariables* remote = RemoteVariables::Instance();
                return remote && remote->m_IsReady;
            },
            120));
        EXPECT_EQ(counter->ActiveSelf(), remoteOn);
        EXPECT_EQ(console->ActiveSelf(), remoteOn);

        // The order matters: the notice changes the settings in memory, and quitting then writes
        // them out. The other way round, the save would hold the earlier values.
        services.application->NotifyLowMemory();
        services.application->Quit();
        const std::string& saved = services.storage->files.at(PlayerData::Instance()->DataPath());
        // Shorter than kSettingsOff on purpose: the third setting comes from elsewhere in this
        // test, so the match stops before it.
        EXPECT_NE(saved.find(R"("m_Settings":{"m_IsSoundOn":false,"m_IsHapticOn":false)"), std::string::npos)
            << saved;
        world.reset();
    }
}
