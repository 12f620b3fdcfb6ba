/*
 * Turns the horizontal position of a touch into a value between minValue and maxValue, and each
 * update stretches the fill to match.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace Platform {

void Slider::SetValue(float value) {
    // std::clamp needs its bounds in order, so a slider with minValue above maxValue still works.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == m_Value) return;
    m_Value = v;
    onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : std::clamp((m_Value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnUpdate() {
    Selectable::OnUpdate();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = NormalizedValue();
    }
}

void Slider::DragTo(const glm::vec2& position) {
    UiRect screen;
    if (!UiEvents::ScreenRectOf(*GetGameObject(), screen) || screen.Size().x <= 0.0f) return;
    // With a range of 10 to 20, a touch a quarter of the way across gives 12.5, or 13 with
    // wholeNumbers.
    const float t = std::clamp((position.x - screen.min.x) / screen.Size().x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace Platform
