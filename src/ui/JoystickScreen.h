#pragma once
// The on-screen joystick overlay shown during play.

#include <glm/vec2.hpp>

#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class JoystickScreen final : public LevelLoopScreen<JoystickScreen> {
public:
    static constexpr const char* kShowEvent = "PlayStart";
    static constexpr const char* kHideEvent = "PlayEnd";

    JoystickScreen() = default;
    // Bound to a joystick's move event: traces the position.
    void OnJoystickMove(const glm::vec2& _pos);
};

}  // namespace Corvane::UI
