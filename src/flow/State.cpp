#include "flow/State.h"

#include "core/Logger.h"

namespace Corvane::Core::LevelLoop {

namespace {
// Tagged with the state's asset name, so the line says which state is misconfigured.
void LogMissingAction(const State& state) {
    Logger::Log(state.Name(), "Action Can Not Be Null");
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

}  // namespace Corvane::Core::LevelLoop
