#pragma once
// Hands a pointer event to the game the way a host's events reach it (see platform/backend/
// ServiceBridge.cpp): first to the interface's touch routing, then to the input feed, the mouse as
// the feed's one mouse finger. The stand-in player's finger and replayed touches come in here, so
// they take the path real touches take.

#include "platform/backend/PlatformBackend.h"
#include "platform/input/InputSystem.h"

namespace Gangrun {

void DeliverPointer(Platform::InputFeed& feed, const Platform::PointerEvent& event);

}  // namespace Gangrun
