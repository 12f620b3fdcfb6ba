#pragma once
// gangrun --watch: the game's content folder is watched while it runs; a changed scene, template or
// asset file is read again and the current level starts again with it (see Platform::ContentWatcher).

#include "platform/World.h"

namespace Gangrun {

// Adds the watcher to the world, on a host whose content can change while it runs (see
// Platform::WatchContentFolder); elsewhere the host says it cannot.
void WatchContent(Platform::World& world);

}  // namespace Gangrun
