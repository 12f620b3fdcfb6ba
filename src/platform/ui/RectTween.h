#pragma once
// The rect-transform tween: slides an interface element's anchored position to a target over a
// duration of game (scaled) time, linearly, with no delay. Run it as a task of the behaviour that owns
// the motion, and stop that task before starting another tween of the same element:
//
//   m_Slide.Stop();
//   m_Slide = StartTask(Platform::TweenAnchoredPosition(Ref<RectTransform>(rect), {-600, 0}, 0.2f));
//
// The element is held by handle: a tween of an element destroyed on the way just ends.

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/TimedTask.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

inline TimedTask TweenAnchoredPosition(Ref<RectTransform> rect, glm::vec2 target, float duration) {
    RectTransform* element = rect.Get();
    if (!element) co_return;
    const glm::vec2 from = element->anchoredPosition;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await WaitForFrame{};
        element = rect.Get();
        if (!element) co_return;
        elapsed += Time::DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        element->anchoredPosition = from + (target - from) * t;
    }
    if ((element = rect.Get()) != nullptr) element->anchoredPosition = target;
}

}  // namespace Platform
