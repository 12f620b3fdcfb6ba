#pragma once
// Raises the requests that tutorial objects answer: "OnTutorialShow" and "OnTutorialHide" with the
// tutorial's id under "id".

#include <string>

#include "core/SingletonComponent.h"

namespace Corvane::Managers {

class TutorialManager final : public Core::Utilities::SingletonComponent<TutorialManager> {
public:
    TutorialManager() = default;
    void ShowTutorial(const std::string& _id);
    void HideTutorial(const std::string& _id);
};

}  // namespace Corvane::Managers
