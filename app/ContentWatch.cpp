/*
 * Gives the world a system whose callback restarts the level loop when the content watcher reports
 * a change.
 */
#include "ContentWatch.h"

#include <memory>

#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/backend/PlatformBackend.h"

namespace Gangrun {

void WatchContent(Platform::World& world) {
    std::unique_ptr<Platform::FrameSystem> watcher = Platform::WatchContentFolder([] {
        // Without a game manager instance the callback does nothing.
        if (auto* game = Corvane::Managers::GameManager::Instance()) game->RestartLevelLoop();
    });
    if (!watcher) return;  // the host said why
    world.AddSystem(std::move(watcher));
    Platform::Log::Info("Watching " + world.ContentRoot() + " for changed content");
}

}  // namespace Gangrun
