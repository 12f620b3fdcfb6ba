#pragma once
// Shared by the tests that render the interface offscreen and touch it: the image size of a portrait
// phone and a tap at a place of the 1080 x 1920 layout, sent the way a host's touches arrive.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/ui/UiEvents.h"

namespace InterfaceShots {

constexpr int32_t kW = 540, kH = 960;
constexpr float kScale = 0.5f;  // image pixels per layout unit

// A touch down and up at a layout point (layout units, bottom-left origin).
inline void Tap(float layoutX, float layoutY) {
    const glm::vec2 at{layoutX * kScale, layoutY * kScale};
    Platform::UiEvents::Dispatch({7, Platform::PointerPhase::Began, at, false});
    Platform::UiEvents::Dispatch({7, Platform::PointerPhase::Ended, at, false});
}

}  // namespace InterfaceShots
