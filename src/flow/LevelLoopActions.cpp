/*
 * Runs the steps of a level as coroutines that meet in the game manager: a step typically writes
 * its phase into m_State, then suspends a frame at a time until other code changes that value or
 * sets a flag. The manager is looked up again after waits because it may vanish between frames,
 * and most steps end early without one. The path from step to step lies in m_NextState links,
 * which are rewritten here after the first tap and from the level's outcome. Set-up and the move
 * to the next level share the level index through static calls.
 */
#include "flow/LevelLoopActions.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/local/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/services/Services.h"

namespace Corvane::LevelLoop {

using Managers::GameManager;
using GameState = Managers::GameManager::State;

namespace {

// The game manager lives in the main scene for the whole run; an action that runs without one (a
// test, a broken main scene) logs once and waits for it rather than crash.
GameManager* Manager() {
    return GameManager::Instance();
}

Platform::SceneManager& Scenes() {
    return Platform::World::Current()->Scenes();
}

// Returns null, after logging, when the database is missing or holds no such name, so callers test
// the result before writing through it.
Core::LevelLoop::State* StateNamed(const char* name) {
    auto* states = LevelLoopStateDB::Instance();
    Core::LevelLoop::State* state = states ? states->GetItem(name) : nullptr;
    if (!state) Platform::Log::Error(std::string("Level loop: there is no state named \"") + name + "\"");
    return state;
}

// "Wait while the game state is `state`": tested in the frame the step is reached, then once a frame.
Platform::TimedTask WaitWhileState(GameState state) {
    // The manager is fetched again on each pass, so losing it ends the wait just as a change of
    // state does. A step that opens a phase has to write the state first, or this returns at once.
    for (GameManager* manager = Manager(); manager && manager->m_State == state; manager = Manager())
        co_await Platform::WaitForFrame{};
}

}  // namespace

Platform::TimedTask ActionLevelClear::Action() {
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::ClearingLevel;
    manager->m_LevelLoadProgression = 0.0f;

    Platform::SceneManager& scenes = Scenes();
    // The level sits at scene index 2, so with fewer than three scenes there is nothing to unload
    // and the step only lasts a frame.
    if (scenes.SceneCount() < 3) {
        co_await Platform::WaitForFrame{};
        co_return;
    }
    // A debug run unloads its scene by name, wherever it sits in the list.
    const std::string toUnload = manager->m_IsDebug() && !manager->m_DebugSceneName.empty()
                                     ? manager->m_DebugSceneName
                                     : scenes.GetSceneAt(2)->Name();
    if (scenes.GetSceneByName(toUnload) != nullptr) {
        Platform::AsyncOperationRef unload = scenes.UnloadSceneAsync(toUnload);
        // A null operation counts as finished, so the step cannot hang on an unload that never
        // started.
        while (unload && !unload->IsDone())
            co_await Platform::WaitForFrame{};
    }
    co_await Platform::WaitForFrame{};
}

namespace {

// The index is not wrapped to the length of the sequence here, so GetLevel has to accept values
// past the end of m_Levels.
void AdvanceLevelIndex() {
    const int32_t index = GameManager::m_CurrentLevelIndex();
    // At the 32-bit limit the index stays: wrapping would send the player back to the first level.
    if (index == std::numeric_limits<int32_t>::max()) {
        Platform::Log::Warning("Level loop: the level index is at its limit; it stays there");
        return;
    }
    GameManager::set_m_CurrentLevelIndex(index + 1);
}

}  // namespace

Platform::TimedTask ActionLevelSetup::Action() {
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::LevelSetingUp;

    const bool debug = manager->m_IsDebug() && !manager->m_DebugSceneName.empty();
    Platform::SceneManager& scenes = Scenes();
    // A level that cannot be loaded is skipped for the next one, as many times as the sequence has
    // distinct positions; only when none loads does the game give up.
    const size_t attempts = debug ? 1 : std::max<size_t>(manager->m_Levels.size(), 1);
    // A failed try moves the index on before the next one: with three levels and index 4, the
    // tries are 4, 5 and 6. A debug run gets a single try and leaves the index alone.
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        const std::string level =
            debug ? manager->m_DebugSceneName : manager->GetLevel(GameManager::m_CurrentLevelIndex());
        Platform::AsyncOperationRef load = scenes.LoadSceneAsync(level, Platform::LoadSceneMode::Additive);
        while (load && !load->IsDone()) {
            // The manager may be gone after a wait; the reference is taken afresh each frame.
            if (GameManager* current = Manager()) current->m_LevelLoadProgression = load->Progress();
            co_await Platform::WaitForFrame{};
        }
        // The loop stops reporting once the load is done, so the final value is written here;
        // without an operation it is simply 1.
        if (GameManager* current = Manager())
            current->m_LevelLoadProgression = load ? load->Progress() : 1.0f;

        // Success is judged by the scene being present, not by the operation, so a null or failed
        // load falls through to the skip below.
        if (Platform::Scene* scene = scenes.GetSceneByName(level)) {
            scenes.SetActiveScene(scene);
            co_return;
        }
        Platform::Log::Error("Level loop: the level scene \"" + level +
                             "\" could not be loaded; skipping it");
        if (!debug) AdvanceLevelIndex();
        // Another try would need the manager to name its level.
        if (!Manager()) co_return;
    }
    Platform::Log::Error("Level loop: no level of the sequence can be loaded; the game cannot go on");
    Platform::Services::GetApplication().QuitWithError();
}

Platform::TimedTask ActionWaitTapToPlay::Action() {
    if (GameManager* manager = Manager()) manager->m_State = GameState::WaitingTapToPlay;
    // The flag is tested before the first wait, so a tap that is already recorded passes straight
    // through.
    while (!m_IsTapToPlayPassed)
        co_await Platform::WaitForFrame{};
    // In every-loop mode the flag is cleared so that the next level asks again. Otherwise it stays
    // set, and LevelSetup is linked directly to WaitPlayerAct, which takes this state out of later
    // loops.
    if (m_IsActiveEveryLoop) {
        Reset();
    } else if (Core::LevelLoop::State* setup = StateNamed("LevelSetup")) {
        setup->m_NextState = Platform::Ref<Core::LevelLoop::State>(StateNamed("WaitPlayerAct"));
    }
}

void ActionWaitTapToPlay::Reset() {
    m_IsTapToPlayPassed = false;
    if (Core::LevelLoop::State* setup = StateNamed("LevelSetup"))
        setup->m_NextState = Platform::Ref<Core::LevelLoop::State>(StateNamed("WaitTapToPlay"));
}

Platform::TimedTask ActionWaitPlayerAct::Action() {
    // An inactive step ends before it touches m_State, so the previous phase stays visible to the
    // rest of the game.
    if (!m_IsActive) co_return;
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::WaitingPlayerAct;
    while ((manager = Manager()) != nullptr && !manager->m_IsPlayerAct)
        co_await Platform::WaitForFrame{};
    // The act is consumed here; left set, it would let the next level through without waiting for
    // the player.
    if (manager) manager->m_IsPlayerAct = false;
}

Platform::TimedTask ActionPlay::Action() {
    // The currencies and the start event do not depend on the manager, so both happen even when
    // the step then ends for lack of one.
    if (auto* player = Data::Local::PlayerData::Instance()) player->CreateInGameCurrencies();
    Platform::Services::GetAnalytics().LevelStarted(GameManager::CurrentLevelNumber());
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::Playing;
    co_await WaitWhileState(GameState::Playing);
}

Platform::TimedTask ActionLevelFinish::Action() {
    co_await WaitWhileState(GameState::Finishing);
    GameManager* manager = Manager();
    if (!manager) co_return;
    // Any state other than Completed leads to the fail state. The link must be written before the
    // action ends, because the loop then moves on.
    if (Core::LevelLoop::State* finish = manager->m_CurrentLevelState.Get())
        finish->m_NextState = manager->m_State == GameState::Completed ? m_CompleteState : m_FailState;
    co_await Platform::WaitForFrame{};
    // Recorded before ActionNextLevel advances the index, so it holds the level just played.
    if ((manager = Manager()) != nullptr) manager->m_LastLevelIndex = GameManager::m_CurrentLevelIndex();
}

void ActionLevelFinish::Reset() {
    if (Core::LevelLoop::State* finish = StateNamed("Finish")) finish->m_NextState.Reset();
}

// Sends the completion event once, then holds the phase until other code changes m_State.
Platform::TimedTask ActionLevelComplete::Action() {
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::Completed;
    Platform::Services::GetAnalytics().LevelCompleted(GameManager::CurrentLevelNumber());
    co_await WaitWhileState(GameState::Completed);
}

// Works like ActionLevelComplete for a lost level, and leaves the level index unchanged.
Platform::TimedTask ActionLevelFail::Action() {
    GameManager* manager = Manager();
    if (!manager) co_return;
    manager->m_State = GameState::Failed;
    Platform::Services::GetAnalytics().LevelFailed(GameManager::CurrentLevelNumber());
    co_await WaitWhileState(GameState::Failed);
}

Platform::TimedTask ActionNextLevel::Action() {
    // The index moves before the frame's wait and the currencies are saved after it. A missing
    // player record skips only the save.
    AdvanceLevelIndex();
    co_await Platform::WaitForFrame{};
    if (auto* player = Data::Local::PlayerData::Instance()) player->SaveInGameCurrencies();
}

}  // namespace Corvane::LevelLoop
