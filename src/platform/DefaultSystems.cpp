/*
 * Gives a world its input, physics and audio systems, added in that order and each handed over
 * through a unique_ptr.
 */
#include "platform/DefaultSystems.h"

#include <memory>

#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"

namespace Platform {

void AddDefaultSystems(World& world) {
    world.AddSystem(std::make_unique<InputSystem>());
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<AudioSystem>());
}

}  // namespace Platform
