#pragma once
// The nine actions of a level: clear the old level scene, set up the next, wait for the first tap,
// wait for the player's act, play, finish, complete, fail, and move on to the next level. Actions never
// call each other: they set the game-wide state, wait on it or on flags that screens set, and rewrite
// the links between states where the loop's path changes.

#include "flow/State.h"
#include "flow/StateAction.h"
#include "platform/Object.h"

namespace Corvane::LevelLoop {

class ActionLevelClear final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionLevelSetup final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionWaitTapToPlay final : public Core::LevelLoop::StateAction {
public:
    bool m_IsActiveEveryLoop = false;  // when false, tap-to-play is asked once per run
    bool m_IsTapToPlayPassed = false;  // set by the tap-to-play screen

    template <class V>
    void Fields(V& v) {
        v("m_IsActiveEveryLoop", m_IsActiveEveryLoop);
        v("m_IsTapToPlayPassed", m_IsTapToPlayPassed);
    }

    Platform::TimedTask Action() override;
    // Asks for the tap again and puts the tap-to-play state back between set-up and waiting for the player.
    void Reset() override;
};

class ActionWaitPlayerAct final : public Core::LevelLoop::StateAction {
public:
    bool m_IsActive = true;

    template <class V>
    void Fields(V& v) {
        v("m_IsActive", m_IsActive);
    }

    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionPlay final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionLevelFinish final : public Core::LevelLoop::StateAction {
public:
    Platform::Ref<Core::LevelLoop::State> m_CompleteState;
    Platform::Ref<Core::LevelLoop::State> m_FailState;

    template <class V>
    void Fields(V& v) {
        v("m_CompleteState", m_CompleteState);
        v("m_FailState", m_FailState);
    }

    Platform::TimedTask Action() override;
    // Clears the finish state's link: the action sets it each time from how the level ended.
    void Reset() override;
};

class ActionLevelComplete final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionLevelFail final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

class ActionNextLevel final : public Core::LevelLoop::StateAction {
public:
    Platform::TimedTask Action() override;
    void Reset() override {}
};

}  // namespace Corvane::LevelLoop
