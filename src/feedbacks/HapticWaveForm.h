#pragma once
// An authored vibration pattern: alternating pause / vibration lengths in milliseconds (starting with
// a pause) with an amplitude 0..255 per step; a controller pattern adds low- and high-frequency
// motor amplitudes per step.

#include <cstdint>
#include <vector>

#include "platform/SettingsAsset.h"

namespace Corvane::Feedbacks {

class HapticWaveForm final : public Platform::SettingsAsset {
public:
    std::vector<int64_t> m_Timings;
    std::vector<int32_t> m_Amplitudes;
    std::vector<float> m_LowFrequencyAmplitudes;
    std::vector<float> m_HighFrequencyAmplitudes;

    template <class V>
    void Fields(V& v) {
        v("m_Timings", m_Timings);
        v("m_Amplitudes", m_Amplitudes);
        v("m_LowFrequencyAmplitudes", m_LowFrequencyAmplitudes);
        v("m_HighFrequencyAmplitudes", m_HighFrequencyAmplitudes);
    }
};

}  // namespace Corvane::Feedbacks
