#include "ContentWatch.h"

#include <memory>

#include "flow/GameManager.h"
#include "platform/ContentWatcher.h"
#include "platform/Log.h"

namespace Gangrun {

void WatchContent(Platform::World& world) {
    world.AddSystem(std::make_unique<Platform::ContentWatcher>([] {
        if (auto* game = Corvane::Managers::GameManager::Instance()) game->RestartLevelLoop();
    }));
    Platform::Log::Info("Watching " + world.ContentRoot() + " for changed content");
}

}  // namespace Gangrun
