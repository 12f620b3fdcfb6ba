#pragma once
// What the run report reads from the gameplay of the level being played. Each reading looks the
// gameplay objects up in the running world and reads 0 when there are none (the main scene alone, a
// level without a gang, a level already unloaded).

#include <cstdint>

#include "platform/Object.h"

class GangSettings;

namespace Gangrun {

class GameplayProbe {
public:
    // The gang's live members. The gang is looked up once and kept while it lives.
    int32_t GangMembers();
    // A new level: its gang is another one.
    void Forget();

private:
    Platform::Ref<GangSettings> m_Gang;
};

}  // namespace Gangrun
