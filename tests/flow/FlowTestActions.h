#pragma once
// Small level-loop actions for the flow tests: each records what it does into a shared journal.

#include <stdexcept>
#include <string>
#include <vector>

#include "flow/State.h"
#include "flow/StateAction.h"
#include "platform/Time.h"
#include "platform/TimedTask.h"

namespace FlowTest {

// "f<frame number>", the prefix of every journal line.
inline std::string FrameStamp() {
    std::string stamp("f");
    stamp += std::to_string(Platform::Time::FrameCount());
    return stamp;
}

struct Journal {
    std::vector<std::string> lines;
    int32_t levelIndex = 0;
};

// Runs for `m_Frames` frames (0: ends in its first step), then optionally advances the level index or
// relinks a state, or throws.
class TestAction final : public Corvane::Core::LevelLoop::StateAction {
public:
    int32_t m_Frames = 0;
    bool m_AdvanceLevel = false;
    bool m_Throw = false;
    // When set, m_RelinkState's next state becomes m_RelinkTarget (as the finish action does).
    Platform::Ref<Corvane::Core::LevelLoop::State> m_RelinkState;
    Platform::Ref<Corvane::Core::LevelLoop::State> m_RelinkTarget;

    Journal* journal = nullptr;
    int resets = 0;

    Platform::TimedTask Action() override {
        Note("action " + Name() + " begins");
        for (int32_t i = 0; i < m_Frames; ++i)
            co_await Platform::WaitForFrame{};
        if (m_Throw) throw std::runtime_error("action " + Name() + " failed");
        if (m_AdvanceLevel && journal) ++journal->levelIndex;
        if (auto* state = m_RelinkState.Get()) state->m_NextState = m_RelinkTarget;
        Note("action " + Name() + " ends");
    }
    void Reset() override { ++resets; }

    template <class V>
    void Fields(V& v) {
        v("m_Frames", m_Frames);
        v("m_AdvanceLevel", m_AdvanceLevel);
        v("m_Throw", m_Throw);
        v("m_RelinkState", m_RelinkState);
        v("m_RelinkTarget", m_RelinkTarget);
    }

private:
    void Note(const std::string& what) {
        if (journal) journal->lines.push_back(FrameStamp() + " " + what);
    }
};

}  // namespace FlowTest
