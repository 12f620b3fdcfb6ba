#pragma once
// One per level scene: gives other components that level's start-sequence camera. It lives and dies
// with its scene, so each level registers its own. A level of another kind (a bonus run) names
// itself in LevelTitle, which the level bar shows instead of the level number.

#include <string>

#include "core/SingletonComponent.h"
#include "platform/Object.h"
#include "platform/camera/VirtualCamera.h"

namespace Corvane::Managers {

class LevelManager final : public Core::Utilities::SingletonComponent<LevelManager> {
public:
    Platform::Ref<Platform::VirtualCamera> StartSequenceCamera;
    std::string LevelTitle;  // empty: "Level N"

    LevelManager() = default;
    template <class V>
    void Fields(V& v) {
        v("StartSequenceCamera", StartSequenceCamera);
        v("LevelTitle", LevelTitle);
    }
};

}  // namespace Corvane::Managers
