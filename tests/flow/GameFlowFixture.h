/*
 * Installs the service doubles, builds a world and a frame host on them, loads the main scene and
 * subscribes to the start and end events of nine loop states. No frame runs until a test asks for
 * one, so a test can still change assets or open scenes after construction. The run helpers then
 * step the host until a condition holds, while the listeners fill two parallel vectors that the
 * query helpers read.
 */
#pragma once
// The game's own main scene and data assets, run headless against service doubles: memory storage,
// recorded analytics, a fixed remote configuration. Tests drive the level loop through the game
// manager's state and flags, the way the screens and the gameplay do.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/HeadlessHost.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

namespace FlowTest {

using Corvane::Managers::GameManager;
using GameState = Corvane::Managers::GameManager::State;

// What a test sets up before the main scene loads.
struct GameFlowSetup {
    // A value is the raw text for its key, such as the JSON of "LevelOrder" or "Parameters".
    std::map<std::string, std::string> remote;  // remote configuration values by key
    // Give bare names: MakeServices puts the persistent data path in front of them.
    std::map<std::string, std::string> files;   // files in the data folder, by name
};

class GameFlow {
public:
    explicit GameFlow(const GameFlowSetup& setup = {}) : m_Services(MakeServices(setup)) {
        world = std::make_unique<Platform::World>();
        world->SetContentRoot(GR_CONTENT_DIR);
        host = std::make_unique<Platform::HeadlessHost>(*world);
        EXPECT_NE(world->Scenes().LoadScene("Main"), nullptr);
        // Nine states times two suffixes give 18 event names, such as "LevelClear" + "Start" =
        // "LevelClearStart".
        for (const char* suffix : {"Start", "End"})
            for (const char* state : {"LevelClear", "LevelSetup", "WaitTapToPlay", "WaitPlayerAct", "Play",
                                      "Finish", "LevelComplete", "LevelFail", "NextLevel"}) {
                const std::string name = std::string(state) + suffix;
                // The listener captures this fixture by address, so it must stay where it was
                // built; the name is copied because the loop variable ends with its iteration.
                Corvane::Managers::EventListener listener(
                    [this, name](const Corvane::Managers::EventParams& params) {
                        events.push_back(name);
                        // Pushed together with the name, so events[i] and eventLevels[i] describe
                        // the same event; -1 marks an event without a level index.
                        eventLevels.push_back(
                            params.Get<int32_t>(Corvane::Managers::EventParams::kLevelIndex, -1));
                    });
                Corvane::Managers::EventManager::StartListening(name, listener);
            }
    }
    ~GameFlow() {
        // The members' own order would destroy m_Services first, as it is declared last. Resetting
        // host and world here, host first because it refers to the world, lets both go while the
        // services still exist.
        host.reset();
        world.reset();
    }

    GameManager& Game() { return *GameManager::Instance(); }
    Corvane::Data::Local::PlayerData& Player() { return *Corvane::Data::Local::PlayerData::Instance(); }
    Corvane::Data::Remote::RemoteVariables& Remote() {
        return *Corvane::Data::Remote::RemoteVariables::Instance();
    }
    Platform::MemoryStorage& Storage() {
        // An unchecked cast that holds because MakeServices installs exactly this type; change
        // both together.
        return static_cast<Platform::MemoryStorage&>(Platform::Services::GetStorage());
    }
    Platform::RecordingAnalytics& Analytics() {
        return static_cast<Platform::RecordingAnalytics&>(Platform::Services::GetAnalytics());
    }
    template <class A>
    A* ActionOf(const char* stateName) {
        auto* state = Corvane::LevelLoop::LevelLoopStateDB::Instance()->GetItem(stateName);
        // Null both for an unknown state and for a state whose action is of another type.
        return state ? dynamic_cast<A*>(state->m_Action.Get()) : nullptr;
    }

    // Runs frames until the game state is `state` (true) or maxFrames have run (false).
    bool RunUntilState(GameState state, int64_t maxFrames = 600) {
        // The manager is checked before Game() dereferences it. At 60 frames a second the default
        // limit is ten seconds.
        return host->RunUntil([&] { return GameManager::Instance() && Game().m_State == state; }, maxFrames);
    }
    bool RunUntil(const std::function<bool()>& condition, int64_t maxFrames = 600) {
        return host->RunUntil(condition, maxFrames);
    }
    void Tap() {
        // Sets the flag on the shared action asset directly, with no screen involved; the state
        // must carry this action type.
        ActionOf<Corvane::LevelLoop::ActionWaitTapToPlay>("WaitTapToPlay")->m_IsTapToPlayPassed = true;
    }
    // Number of times the event was raised so far.
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    int32_t LevelOfLast(const std::string& event) const {
        // Counts down from the newest event without letting the unsigned index pass zero: with
        // three events it visits 2, 1, 0, and with none it does not enter the loop.
        for (size_t i = events.size(); i-- > 0;)
            if (events[i] == event) return eventLevels[i];
        return -1;
    }

    std::vector<std::string> events;
    std::vector<int32_t> eventLevels;
    std::unique_ptr<Platform::World> world;
    std::unique_ptr<Platform::HeadlessHost> host;

private:
    static Platform::ServiceSet MakeServices(const GameFlowSetup& setup) {
        Platform::ServiceSet services;
        auto storage = std::make_unique<Platform::MemoryStorage>();
        // The files go in before the storage is moved into the set, since the local pointer is
        // empty afterwards.
        for (const auto& [name, text] : setup.files)
            storage->files[storage->PersistentDataPath() + "/" + name] = text;
        services.storage = std::move(storage);
        services.remoteConfig = std::make_unique<Platform::StaticRemoteConfig>(setup.remote);
        services.analytics = std::make_unique<Platform::RecordingAnalytics>();
        services.application = std::make_unique<Platform::ApplicationService>();
        return services;
    }

    // Initialized before the constructor body runs, so the services are in place when the scene
    // loads.
    Platform::ScopedServices m_Services;
};

}  // namespace FlowTest
