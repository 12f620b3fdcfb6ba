/*
 * Decides how a bonus run ends and scales its money. While enabled it listens to two signals of
 * the runner, the end of the track and the animation changes. Whichever ends the run first sets
 * m_Ended, halts the modifiers and starts EndCo, which reports the result to the GameManager after
 * a delay. The money is scaled separately, in OnStart.
 */
#include "runner/BonusRunController.h"

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "runner/BaseMovementSystem.h"
#include "runner/FlyModifier.h"
#include "runner/JumpModifier.h"
#include "runner/SpeedModifier.h"
#include "track/Collectible.h"

using Corvane::Managers::GameManager;
using Corvane::RunnerGenerator::Runner;

namespace {

// False also when there is no GameManager, so the run cannot end without one.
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

float BonusRunController::PayoutFactor(int64_t levelNumber) const {
    if (m_PayoutByLevel.Empty()) return 1.0f;
    const float factor = m_PayoutByLevel.Evaluate(static_cast<float>(levelNumber));
    // A curve written badly must not take the money away or make it absurd.
    return std::isfinite(factor) ? std::clamp(factor, 0.0f, 1000.0f) : 1.0f;
}

void BonusRunController::OnStart() {
    // Once per level: the level is built afresh from its scene each time it is played.
    const float factor = PayoutFactor(GameManager::CurrentLevelNumber());
    if (factor == 1.0f) return;
    // The search starts at the parent, so that money lying beside this object in the level is
    // found and not only money below it.
    const Platform::Transform* parent = GetTransform()->Parent();
    const Platform::GameObject& level = parent ? *parent->GetGameObject() : *GetGameObject();
    for (Corvane::RunnerGenerator::Collectible* money :
         level.GetComponentsInChildren<Corvane::RunnerGenerator::Collectible>(true)) {
        // Pieces worth nothing or less stay as they are; the minimum of 1 below would turn them
        // into a gain.
        if (money->BaseIncome <= 0) continue;
        const float scaled = std::round(factor * static_cast<float>(money->BaseIncome));
        // A factor of 1.5 turns 5 into 8 (7.5 rounded). A factor of 0.1 turns 3 into 0.3, which
        // rounds to 0 and is raised to 1, so no paying piece becomes worthless.
        money->BaseIncome = std::max(1, static_cast<int32_t>(scaled));
    }
}

// Both handlers capture this, so the connections are held as members and dropped in OnDisable.
// m_Runner has to be set before enabling, or nothing is connected.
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
    // Easing tasks still running would go on writing speed or height after the run is over.
    if (auto* speed = runner->m_SpeedModifier.Get()) speed->StopAllTasks();
    if (auto* jump = runner->m_JumpModifier.Get()) jump->StopAllTasks();
    if (auto* fly = runner->m_FlyModifier.Get()) fly->StopAllTasks();
    // A finger put down again must not start a runner that has fallen or arrived.
    if (auto* movement = runner->m_MovementSystem.Get()) movement->SetEnabled(false);
}

void BonusRunController::OnEndReached() {
    if (m_Ended || !Playing()) return;
    // Set before anything else happens, so that a signal raised by the steps below finds the run
    // already ended.
    m_Ended = true;
    StopModifiers();
    if (Runner* runner = m_Runner.Get()) runner->Win();
    StartTask(EndCo(true, m_CompleteDelay));
}

void BonusRunController::OnAnimation(const std::string& state) {
    // The fall is recognised by the name of the animation state alone; other states pass without
    // effect.
    if (state != "Death" || m_Ended || !Playing()) return;
    m_Ended = true;
    StopModifiers();
    StartTask(EndCo(false, m_FailDelay));
}

Platform::TimedTask BonusRunController::EndCo(bool completed, float delay) {
    co_await Platform::WaitForSeconds{delay};
    // Looked up and checked again after the wait, because play may have ended in the meantime;
    // then no result is reported.
    GameManager* game = GameManager::Instance();
    if (!game || game->m_State != GameManager::State::Playing) co_return;
    if (completed)
        game->CompleteLevel();
    else
        game->FailLevel();
}
