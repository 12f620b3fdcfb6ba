/*
 * Gives the modifiers their common ground: references copied from the runner, a task for each
 * request, and the easing and height blend they share. StartModify makes sure of the setup first,
 * because the task works on those copies.
 */
#include "runner/BaseModifier.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void BaseModifier::Setup() {
    // Set before the search, so that without a Runner later requests do not search and warn again.
    m_SetUp = true;
    Runner* runner = GetComponentInParent<Runner>(true);
    m_Runner = Platform::Ref<Runner>(runner);
    if (!runner) {
        Platform::Log::Warning("Modifier on '" + Name() + "' finds no Runner on its object or parents");
        return;
    }
    m_SplineFollower = runner->m_SplineController;
    m_MovementContainer = runner->m_MovementContainer;
    m_RotationContainer = runner->m_RotationContainer;
}

void BaseModifier::EnsureSetup() {
    if (!m_SetUp) Setup();
}

void BaseModifier::StartModify(const ModifierParams& params, Callback callback) {
    EnsureSetup();
    StartTask(DOModify(params, std::move(callback)));
}

Platform::TimedTask BaseModifier::Ease(float rate, std::function<void(float)> apply) {
    // Written as a negation so that a NaN rate also ends here.
    if (!(rate > 0.0f)) {
        apply(1.0f);
        co_return;
    }
    // With a step of 0.08, t passes 0.96 and 1.04, the latter applied as 1, and the loop ends at
    // 1.12.
    for (float t = 0.0f; t < kEaseEnd;) {
        apply(std::clamp(t, 0.0f, 1.0f));
        t += rate * Platform::Time::DeltaTime();
        co_await Platform::WaitForEndOfFrame{};
    }
}

void ApplyContainerHeight(Platform::GameObject* container, float current, float target, float t) {
    if (!container) return;
    Platform::Transform& transform = *container->GetTransform();
    glm::vec3 local = transform.LocalPosition();
    local.y = current + (target - current) * std::clamp(t, 0.0f, 1.0f);
    transform.SetLocalPosition(local);
}

}  // namespace Corvane::RunnerGenerator
