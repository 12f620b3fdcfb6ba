/*
 * Counts frames and real time until updateInterval has passed, then publishes their ratio and
 * opens a new window: 30 frames in 0.5 seconds show 60 FPS.
 */
#include "platform/tools/FrameRateCounter.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"

namespace Platform {

void FrameRateCounter::OnEnable() {
    m_Elapsed = 0.0f;
    m_Frames = 0;
}

void FrameRateCounter::OnUpdate() {
    m_Elapsed += Time::UnscaledDeltaTime();
    ++m_Frames;
    // The second test prevents a division by zero when updateInterval is not positive.
    if (m_Elapsed < updateInterval || m_Elapsed <= 0.0f) return;
    m_FramesPerSecond = static_cast<float>(m_Frames) / m_Elapsed;
    m_Elapsed = 0.0f;
    m_Frames = 0;
    if (TextLabel* label = GetGameObject()->GetComponent<TextLabel>()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f FPS", static_cast<double>(m_FramesPerSecond));
        label->text = text;
    }
}

}  // namespace Platform
