#pragma once
// The level rules of a bonus run: one runner rides the track; reaching the end of it completes the
// level (the runner dances first), falling at a wall fails it. It acts only while play runs, once per
// level, and stops the runner's modifiers so that no easing moves a runner that has stopped.
// The same scene stands at several places of the level order: m_PayoutByLevel (level number to a
// factor) scales the base income of every money piece of the level when it is set up, so that a later
// bonus run keeps pace with the prices of its place. An empty curve leaves the money as laid out.

#include "platform/Curve.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "runner/Runner.h"

class BonusRunController : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Corvane::RunnerGenerator::Runner> m_Runner;
    float m_CompleteDelay = 1.2f;  // seconds of the dance before the completed screen
    float m_FailDelay = 0.8f;      // seconds of the fall before the failed screen
    Platform::AnimationCurve m_PayoutByLevel;

    BonusRunController() = default;
    // How far along its track the runner is, 0..1 (0 without a runner).
    float Progress() const;
    bool Ended() const { return m_Ended; }
    // The factor on the money's base income at this level number (1 without a curve).
    float PayoutFactor(int64_t levelNumber) const;

    template <class V>
    void Fields(V& v) {
        v("m_Runner", m_Runner);
        v("m_CompleteDelay", m_CompleteDelay);
        v("m_FailDelay", m_FailDelay);
        v("m_PayoutByLevel", m_PayoutByLevel);
    }

protected:
    void OnStart() override;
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
