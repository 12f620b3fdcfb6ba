/*
 * Formats each joystick position as text, such as "(0.500000, -1.000000)", and logs it.
 */
#include "ui/JoystickScreen.h"

#include <string>

#include "platform/Log.h"

namespace Corvane::UI {

void JoystickScreen::OnJoystickMove(const glm::vec2& _pos) {
    Platform::Log::Info("(" + std::to_string(_pos.x) + ", " + std::to_string(_pos.y) + ")");
}

}  // namespace Corvane::UI
