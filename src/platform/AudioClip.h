#pragma once

#include "platform/SettingsAsset.h"

namespace Platform {

// A sound, named in content. The audio system fills in its samples (clips are synthesised at start).
class AudioClip final : public SettingsAsset {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Platform
