#pragma once
// A fresh world per test for the economy managers: one empty scene, the player record and the remote
// values as assets made in code, and the platform services replaced by doubles (memory storage,
// recorded analytics, a fixed remote configuration, an application of its own). Every singleton is
// found again in the new world, so nothing registered by one test reaches the next.
//
// The services are made first and released last: managers hold connections to the application's
// notices until the world destroys them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/local/PlayerData.h"
#include "data/remote/IncrementalProperty.h"
#include "data/remote/RemoteVariables.h"
#include "platform/HeadlessHost.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

namespace EconomyTest {

// An upgrade record with its table of steps (price, value), at the given step.
inline Corvane::IncrementalIdle::IncrementalProperty MakeProperty(
    const std::string& id, std::vector<Corvane::IncrementalIdle::IncrementalValue> values,
    int32_t index = 0) {
    Corvane::IncrementalIdle::IncrementalProperty property;
    property.m_Id = id;
    property.m_CurrentValueIndex = index;
    property.m_Values = std::move(values);
    return property;
}

class EconomyWorld : public ::testing::Test {
protected:
    // Quarter-second frames add up to whole seconds without rounding.
    static constexpr float kFrame = 0.25f;

    EconomyWorld() {
        auto storageDouble = std::make_unique<Platform::MemoryStorage>();
        auto analyticsDouble = std::make_unique<Platform::RecordingAnalytics>();
        auto remoteDouble = std::make_unique<Platform::StaticRemoteConfig>();
        auto applicationDouble = std::make_unique<Platform::ApplicationService>();
        storage = storageDouble.get();
        analytics = analyticsDouble.get();
        remoteConfig = remoteDouble.get();
        application = applicationDouble.get();
        services = std::make_unique<Platform::ScopedServices>(
            Platform::ServiceSet{.storage = std::move(storageDouble),
                                 .remoteConfig = std::move(remoteDouble),
                                 .analytics = std::move(analyticsDouble),
                                 .application = std::move(applicationDouble)});

        Platform::Random::Seed(1234);
        world = std::make_unique<Platform::World>();
        world->Scenes().CreateScene("Main");
        host = std::make_unique<Platform::HeadlessHost>(*world, kFrame);
        player = world->Assets().Create<Corvane::Data::Local::PlayerData>("PlayerData");
        remote = world->Assets().Create<Corvane::Data::Remote::RemoteVariables>("RemoteVariables");
    }

    ~EconomyWorld() override {
        host.reset();
        world.reset();
        services.reset();
    }

    Platform::MemoryStorage* storage = nullptr;
    Platform::RecordingAnalytics* analytics = nullptr;
    Platform::StaticRemoteConfig* remoteConfig = nullptr;
    Platform::ApplicationService* application = nullptr;
    std::unique_ptr<Platform::ScopedServices> services;
    std::unique_ptr<Platform::World> world;
    std::unique_ptr<Platform::HeadlessHost> host;
    Corvane::Data::Local::PlayerData* player = nullptr;
    Corvane::Data::Remote::RemoteVariables* remote = nullptr;
};

}  // namespace EconomyTest
