#pragma once
// One per level scene: gives other components that level's start-sequence camera. It lives and dies
// with its scene, so each level registers its own.

#include "core/SingletonComponent.h"
#include "platform/Object.h"
#include "platform/camera/VirtualCamera.h"

namespace Corvane::Managers {

class LevelManager final : public Core::Utilities::SingletonComponent<LevelManager> {
public:
    Platform::Ref<Platform::VirtualCamera> StartSequenceCamera;

    LevelManager() = default;
    template <class V>
    void Fields(V& v) {
        v("StartSequenceCamera", StartSequenceCamera);
    }
};

}  // namespace Corvane::Managers
