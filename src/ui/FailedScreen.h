#pragma once
// After a lost level: the retry button.

#include "ui/LevelLoopScreen.h"

namespace Corvane::UI {

class FailedScreen final : public LevelLoopScreen<FailedScreen> {
public:
    static constexpr const char* kShowEvent = "LevelFailStart";
    static constexpr const char* kHideEvent = "LevelFailEnd";

    FailedScreen() = default;
    void OnClickRestartBtn();
};

}  // namespace Corvane::UI
