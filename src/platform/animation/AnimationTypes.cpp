#include "platform/animation/AnimationTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/animation/Animator.h"

namespace Platform {

void RegisterAnimationTypes() {
    TypeRegistry::Global().AddComponent<Animator>("Animator");
}

}  // namespace Platform
