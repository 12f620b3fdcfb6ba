#pragma once
// The level rules of a bonus run: one runner rides the track; reaching the end of it completes the
// level (the runner dances first), falling at a wall fails it. It acts only while play runs, once per
// level, and stops the runner's modifiers so that no easing moves a runner that has stopped.

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "runner/Runner.h"

class BonusRunController : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Corvane::RunnerGenerator::Runner> m_Runner;
    float m_CompleteDelay = 1.2f;  // seconds of the dance before the completed screen
    float m_FailDelay = 0.8f;      // seconds of the fall before the failed screen

    BonusRunController() = default;
    // How far along its track the runner is, 0..1 (0 without a runner).
    float Progress() const;
    bool Ended() const { return m_Ended; }

    template <class V>
    void Fields(V& v) {
        v("m_Runner", m_Runner);
        v("m_CompleteDelay", m_CompleteDelay);
        v("m_FailDelay", m_FailDelay);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEndReached();
    void OnAnimation(const std::string& state);
    void StopModifiers();
    Platform::TimedTask EndCo(bool completed, float delay);

    bool m_Ended = false;
    Platform::ScopedConnection m_EndReached;
    Platform::ScopedConnection m_Animation;
};
