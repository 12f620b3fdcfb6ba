#pragma once
// The game manager: starts the game (save file, remote values, level sequence, UI scene, upgrades),
// walks the level loop for the whole run, saves periodically and on quit, and holds the game-wide
// state that the level actions, screens and gameplay read and set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "data/LocalVariables.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/State.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "platform/TimedTask.h"

namespace Corvane::Managers {

class GameManager : public Core::Utilities::SingletonComponent<GameManager> {
public:
    enum class State : int32_t {
        Initializing = 0,
        Awaiting = 1,
        ClearingLevel = 2,
        LevelSetingUp = 3,
        WaitingTapToPlay = 4,
        WaitingPlayerAct = 5,
        Playing = 6,
        Finishing = 7,
        Completed = 8,
        Failed = 9,
        NextLevel = 10,
        RestartLevel = 11,
    };

    // Editor references: they keep the assets loaded with the main scene; code reaches the assets
    // through their Instance.
    Platform::Ref<LevelLoop::LevelLoopStateDB> m_LevelLoopStates;
    Platform::Ref<Data::LocalVariables> LocalVariables;
    Platform::Ref<Data::Remote::RemoteVariables> m_RemoteVariables;
    Platform::Ref<Data::Local::PlayerData> m_PlayerData;
    Platform::Ref<Platform::Camera> m_MainCam;
    Platform::Ref<Platform::Camera> m_UICamera;

    State m_State = State::Initializing;
    bool m_IsPlayerAct = false;
    float m_SaveTime = 0.0f;
    Platform::Ref<Core::LevelLoop::State> m_CurrentLevelState;
    int32_t m_LastLevelIndex = 0;
    float m_LevelLoadProgression = 0.0f;
    std::string m_DebugSceneName = "TestLevelScene";
    std::vector<std::string> m_Levels;
    bool m_IsGameReady = true;

    GameManager() = default;
    // Raised as the first step of Setup, once the save file and the remote values are in: the
    // economy restores the upgrade levels here, before the level loop starts.
    static Platform::Signal<>& SetupStarted();
    template <class V>
    void Fields(V& v) {
        v("m_LevelLoopStates", m_LevelLoopStates);
        v("LocalVariables", LocalVariables);
        v("m_RemoteVariables", m_RemoteVariables);
        v("m_PlayerData", m_PlayerData);
        v("m_MainCam", m_MainCam);
        v("m_UICamera", m_UICamera);
    }

    // --- Properties read from other records at the moment of use ---------------------------------
    int32_t m_TargetFrameRate() const;
    bool m_IsDebug() const;
    bool m_IsRemoteReady() const;
    std::vector<std::string> m_OriginLevels() const;
    void set_m_OriginLevels(const std::vector<std::string>& levels);
    static int32_t m_CurrentLevelIndex();
    // The level number the player sees (and analytics report): the saved level index + 1.
    static int64_t CurrentLevelNumber() { return static_cast<int64_t>(m_CurrentLevelIndex()) + 1; }
    static void set_m_CurrentLevelIndex(int32_t index);
    float m_SavePeriod() const;
    void set_m_SavePeriod(float seconds);

    // --- State setters (the level actions notice the change on their next frame) ----------------
    void FinishLevel() { m_State = State::Finishing; }
    void CompleteLevel() { m_State = State::Completed; }
    void FailLevel() { m_State = State::Failed; }
    void NextLevel() { m_State = State::NextLevel; }
    void RestartLevel() { m_State = State::RestartLevel; }
    // Starts the level loop again from its first state (clear, set up, tap to play), wherever it
    // stands: the level is built afresh from its scene, e.g. after its content was reloaded.
    void RestartLevelLoop();

    void Initialization();
    // The scene name at a position of the level sequence. An index past the end wraps into the
    // looped part of the sequence; an empty sequence gives an empty name (and a logged error).
    std::string GetLevel(int32_t _index) const;
    std::string GetCurrentLevel() const;
    void Setup();
    void RegisterLevels();
    // A scene of the content that is neither the main nor the interface scene.
    static bool IsLevelScene(const std::string& name);

    Platform::TimedTask DoInitialize();
    Platform::TimedTask DoLoadRemote();
    Platform::TimedTask DoLoadUI();
    Platform::TimedTask DoLevelLoop();

    // Writes the save file through the quit path (application quit, end of a headless run).
    void SaveOnQuit();

protected:
    void OnCreate() override {}
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // The names of the order that are level scenes; each other one is logged.
    static std::vector<std::string> LevelScenesOf(const std::vector<std::string>& order, const char* which);

    Platform::ScopedConnection m_QuitConnection;
    Platform::TaskHandle m_LevelLoopTask{};
    // The looped part of m_Levels, for indexes past its end.
    size_t m_LoopStart = 0;
    size_t m_LoopLength = 0;
};

}  // namespace Corvane::Managers
