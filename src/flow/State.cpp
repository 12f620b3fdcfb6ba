#include "flow/State.h"

#include "platform/Log.h"

namespace Corvane::Core::LevelLoop {

namespace {
// The makers' "[tag] message" line, tagged with the state's asset name.
void LogMissingAction(const State& state) {
    Platform::Log::Info("[" + state.Name() + "] Action Can Not Be Null");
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
