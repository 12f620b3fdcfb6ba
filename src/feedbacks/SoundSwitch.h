#pragma once
// The game's sound output as a whole: sets up the mixer groups its effects play into (level and most
// voices at once, so that frequent sounds such as shots and hits never drown the rest) and keeps the
// output in step with the player's sound switch: switched off, every voice stops and the device
// pauses (in the browser the page's audio context is suspended); switched on, it resumes. Lives in the
// main scene for the whole run.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ObjectBehaviour.h"

namespace Corvane::Feedbacks {

struct MixerGroupSetting {
    std::string m_Name;
    float m_Volume = 1.0f;
    int32_t m_MaxVoices = 0;  // 0: no limit

    template <class V>
    void Fields(V& v) {
        v("m_Name", m_Name);
        v("m_Volume", m_Volume);
        v("m_MaxVoices", m_MaxVoices);
    }
};

class SoundSwitch final : public Platform::ObjectBehaviour {
public:
    std::vector<MixerGroupSetting> m_Groups;

    template <class V>
    void Fields(V& v) {
        v("m_Groups", m_Groups);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace Corvane::Feedbacks
