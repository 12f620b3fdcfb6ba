#include "platform/animation/AnimationTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/events/EventHook.h"

namespace Platform {

void RegisterAnimationTypes() {
    TypeRegistry::Global().AddComponent<Animator>("Animator");
    // Lets a text hook (a runner's animation event) drive the base layer by state name.
    HookMethods::Add("Animator", "Play",
                     [](Component& c, const std::string& state) { static_cast<Animator&>(c).Play(state); });
}

}  // namespace Platform
