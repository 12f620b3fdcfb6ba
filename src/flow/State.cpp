/*
 * Runs and resets a state's action through its asset reference, and keeps the state's delays
 * within range. A missing action is logged rather than treated as fatal, so a misconfigured state
 * still lets the loop pass.
 */
#include "flow/State.h"

#include <cmath>
#include <string>

#include "core/Logger.h"

namespace Corvane::Core::LevelLoop {

namespace {
// Tagged with the state's asset name, so the line says which state is misconfigured.
void LogMissingAction(const State& state) {
    Logger::Log(state.Name(), "Action Can Not Be Null");
}

bool ClampDelay(const State& state, float& delay, const char* field) {
    const float low = State::kDelayRange[0];
    const float high = State::kDelayRange[1];
    if (delay >= low && delay <= high) return false;
    // NaN fails both comparisons above and lands here, where it becomes the low end; a delay of
    // 12.5 becomes 10.
    const float clamped = std::isnan(delay) ? low : (delay < low ? low : high);
    Logger::LogWarning(state.Name(), std::string(field) + " " + std::to_string(delay) + " is outside " +
                                         std::to_string(low) + " .. " + std::to_string(high) + "; using " +
                                         std::to_string(clamped));
    // Written after the warning, which still has to print the old value.
    delay = clamped;
    return true;
}
}  // namespace

Platform::TimedTask State::DoAction() {
    StateAction* action = m_Action.Get();
    if (!action) {
        LogMissingAction(*this);
        co_await Platform::WaitForFrame{};
        co_return;
    }
    co_await action->Action();
}

void State::Reset() {
    if (StateAction* action = m_Action.Get())
        action->Reset();
    else
        LogMissingAction(*this);
}

bool State::ClampDelays() {
    // Both calls are made before the results are combined; joined directly with ||, a corrected
    // start delay would leave the end delay unchecked.
    const bool start = ClampDelay(*this, m_StartDelay, "m_StartDelay");
    const bool end = ClampDelay(*this, m_EndDelay, "m_EndDelay");
    return start || end;
}

}  // namespace Corvane::Core::LevelLoop
