#include "runner/BonusRunController.h"

#include "flow/GameManager.h"
#include "runner/BaseMovementSystem.h"
#include "runner/FlyModifier.h"
#include "runner/JumpModifier.h"
#include "runner/SpeedModifier.h"

using Corvane::Managers::GameManager;
using Corvane::RunnerGenerator::Runner;

namespace {

bool Playing() {
    const GameManager* game = GameManager::Instance();
    return game && game->m_State == GameManager::State::Playing;
}

}  // namespace

float BonusRunController::Progress() const {
    const Runner* runner = m_Runner.Get();
    const Platform::SplineFollower* follower = runner ? runner->m_SplineController.Get() : nullptr;
    return follower ? follower->RelativePosition : 0.0f;
}

void BonusRunController::OnEnable() {
    Runner* runner = m_Runner.Get();
    if (!runner) return;
    if (Platform::SplineFollower* follower = runner->m_SplineController.Get())
        m_EndReached = Platform::ScopedConnection(follower->EndReached,
                                                  follower->EndReached.Connect([this] { OnEndReached(); }));
    m_Animation =
        runner->AnimationEvent.AddScopedListener([this](const std::string& state) { OnAnimation(state); });
}

void BonusRunController::OnDisable() {
    m_EndReached.Reset();
    m_Animation.Reset();
}

void BonusRunController::StopModifiers() {
    Runner* runner = m_Runner.Get();
    if (!runner) return;
    if (auto* speed = runner->m_SpeedModifier.Get()) speed->StopAllTasks();
    if (auto* jump = runner->m_JumpModifier.Get()) jump->StopAllTasks();
    if (auto* fly = runner->m_FlyModifier.Get()) fly->StopAllTasks();
    // A finger put down again must not start a runner that has fallen or arrived.
    if (auto* movement = runner->m_MovementSystem.Get()) movement->SetEnabled(false);
}

void BonusRunController::OnEndReached() {
    if (m_Ended || !Playing()) return;
    m_Ended = true;
    StopModifiers();
    if (Runner* runner = m_Runner.Get()) runner->Win();
    StartTask(EndCo(true, m_CompleteDelay));
}

void BonusRunController::OnAnimation(const std::string& state) {
    if (state != "Death" || m_Ended || !Playing()) return;
    m_Ended = true;
    StopModifiers();
    StartTask(EndCo(false, m_FailDelay));
}

Platform::TimedTask BonusRunController::EndCo(bool completed, float delay) {
    co_await Platform::WaitForSeconds{delay};
    GameManager* game = GameManager::Instance();
    if (!game || game->m_State != GameManager::State::Playing) co_return;
    if (completed)
        game->CompleteLevel();
    else
        game->FailLevel();
}
