/*
 * Picks the first object visited that is both active in its hierarchy and tagged as the UI camera.
 */
#include "ui/Screen.h"

namespace Corvane::Core::UI {

Platform::GameObject* FindUICameraObject(const Platform::World& world) {
    Platform::GameObject* found = nullptr;
    world.ForEachObject([&](Platform::GameObject& object) {
        if (!found && object.ActiveInHierarchy() && object.CompareTag(kUICameraTag)) found = &object;
    });
    return found;
}

}  // namespace Corvane::Core::UI
