#pragma once
// Button taps reach analytics as custom events with the level number the player sees.

#include <cstdint>
#include <string>

namespace Corvane::UI {

// Sends a custom event (no parameters) with the current level number.
void SendButtonEvent(const std::string& name);

}  // namespace Corvane::UI
