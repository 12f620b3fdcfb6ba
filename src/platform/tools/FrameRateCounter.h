#pragma once
// An on-screen frame-rate counter: writes the frames per second, averaged over half a second of real
// time, into the TextLabel on its object.

#include "platform/ObjectBehaviour.h"

namespace Platform {

class FrameRateCounter final : public ObjectBehaviour {
public:
    float updateInterval = 0.5f;  // seconds of real time between refreshes

    template <class V>
    void Fields(V& v) {
        v("updateInterval", updateInterval);
    }

    float FramesPerSecond() const { return m_FramesPerSecond; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float m_Elapsed = 0.0f;
    int m_Frames = 0;
    float m_FramesPerSecond = 0.0f;
};

}  // namespace Platform
