/*
 * Start-up is a chain of coroutines that poll once a frame: DoInitialize waits for the player
 * record, loads it, waits for the remote values, builds the level sequence, leaves the main and
 * interface scenes loaded, then calls Setup. Setup starts DoLevelLoop as its own task, which runs
 * one state after another and raises an event before and after each action. The sequence in
 * m_Levels is a snapshot of the order, while the level index is read from the player record at
 * each use. OnUpdate and the quit signal save that record.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "flow/EventManager.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/PerformanceManager.h"
#include "flow/State.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/services/Services.h"

namespace Corvane::Managers {

namespace {

constexpr const char* kUISceneName = "UIScene";
// Copies of the looped part that RegisterLevels appends after the first pass; GetLevel wraps any
// index beyond them.
constexpr int kLoopRepetitions = 100;

Data::Local::PlayerData* Player() {
    return Data::Local::PlayerData::Instance();
}

Data::Remote::RemoteVariables* Remote() {
    return Data::Remote::RemoteVariables::Instance();
}

// Needs a current world, as the pointer is dereferenced at once.
Platform::SceneManager& Scenes() {
    return Platform::World::Current()->Scenes();
}

}  // namespace

// --- Properties ----------------------------------------------------------------------------------

int32_t GameManager::m_TargetFrameRate() const {
    const auto* remote = Remote();
    // Without a remote record the default of a fresh Parameters applies, so that default is kept
    // in one place.
    return remote ? remote->m_Parameters.m_TargetFrame : Data::Remote::Parameters{}.m_TargetFrame;
}

bool GameManager::m_IsDebug() const {
    const auto* remote = Remote();
    return remote && remote->m_Parameters.m_IsDebug;
}

bool GameManager::m_IsRemoteReady() const {
    const auto* remote = Remote();
    return remote && remote->m_IsReady;
}

// Returns a copy: editing the result changes nothing until it is handed to set_m_OriginLevels.
std::vector<std::string> GameManager::m_OriginLevels() const {
    const auto* remote = Remote();
    return remote ? remote->m_LevelOrderData.m_LevelList : std::vector<std::string>{};
}

// Changes the order alone; m_Levels keeps the old sequence until RegisterLevels runs again.
void GameManager::set_m_OriginLevels(const std::vector<std::string>& levels) {
    if (auto* remote = Remote()) remote->m_LevelOrderData.m_LevelList = levels;
}

int32_t GameManager::m_CurrentLevelIndex() {
    const auto* player = Player();
    // With no player record the game counts as standing at the first level.
    return player ? player->m_Data.m_CurrentLevelIndex : 0;
}

void GameManager::set_m_CurrentLevelIndex(int32_t index) {
    if (auto* player = Player()) player->m_Data.m_CurrentLevelIndex = index;
}

float GameManager::m_SavePeriod() const {
    const auto* remote = Remote();
    return remote ? remote->m_Parameters.m_SavePeriod : Data::Remote::Parameters{}.m_SavePeriod;
}

void GameManager::set_m_SavePeriod(float seconds) {
    if (auto* remote = Remote()) remote->m_Parameters.m_SavePeriod = seconds;
}

// --- Level sequence ------------------------------------------------------------------------------

bool GameManager::IsLevelScene(const std::string& name) {
    Platform::SceneManager& scenes = Scenes();
    if (name.empty() || name == kUISceneName) return false;
    // The first scene of the game is the main scene, whatever it is called.
    if (scenes.SceneCount() > 0 && scenes.GetSceneAt(0)->Name() == name) return false;
    return scenes.HasScene(name);
}

std::vector<std::string> GameManager::LevelScenesOf(const std::vector<std::string>& order,
                                                    const char* which) {
    std::vector<std::string> levels;
    for (const std::string& name : order) {
        if (IsLevelScene(name))
            levels.push_back(name);
        else
            Platform::Log::Warning(std::string("GameManager: the ") + which + " level order names \"" + name +
                                   "\", which is not a level scene; left out");
    }
    return levels;
}

void GameManager::RegisterLevels() {
    // The order is outside input: a name that is no level would reach play with nothing to play, and
    // the saved index would point at it on every launch.
    std::vector<std::string> origin = LevelScenesOf(m_OriginLevels(), "taken");
    // Only an order with no usable name at all is replaced; one valid scene is enough to keep the
    // taken order.
    if (origin.empty() && Remote()) {
        origin = LevelScenesOf(Remote()->LocalLevelOrder().m_LevelList, "local");
        if (!origin.empty())
            Platform::Log::Warning(
                "GameManager: the taken level order holds no level scene; using the local order");
    }
    const int32_t startLoopLevel = Remote() ? Remote()->m_Parameters.m_StartLoopLevel : 1;
    // Values below 1 are brought back into range when the remote values are read; guard anyway so
    // that a bad value can never index before the list.
    const size_t loopStart = static_cast<size_t>(std::max(startLoopLevel, 1) - 1);
    m_Levels = origin;
    m_LoopStart = 0;
    m_LoopLength = 0;
    // For A, B, C with a start loop level of 2, loopStart is 1 and the looped part is B, C, so
    // m_Levels gets 3 + 100 * 2 = 203 entries: A, B, C, B, C and so on. A start level of 5 lies
    // past the list, so nothing is appended and the loop length stays 0.
    if (loopStart < origin.size()) {
        m_LoopStart = loopStart;
        m_LoopLength = origin.size() - loopStart;
        m_Levels.reserve(origin.size() + kLoopRepetitions * m_LoopLength);
        for (int repetition = 0; repetition < kLoopRepetitions; ++repetition)
            m_Levels.insert(m_Levels.end(), origin.begin() + static_cast<std::ptrdiff_t>(loopStart),
                            origin.end());
    }
}

std::string GameManager::GetLevel(int32_t _index) const {
    if (m_Levels.empty()) {
        Platform::Log::Error("GameManager: the level sequence is empty; there is no level to load");
        return {};
    }
    // A negative index gives the first level; clamping comes before the cast, which would turn it
    // into a huge position.
    const size_t index = static_cast<size_t>(std::max(_index, 0));
    // With A, B, C looping from B, the 203 entries end in C at 202. Index 203 then gives 1 + (203
    // - 1) % 2 = 1, which is B, so the order goes on without a jump.
    if (index < m_Levels.size()) return m_Levels[index];
    // Past the end of the sequence the looped part goes on repeating; a sequence that loops nothing
    // starts again from its beginning.
    if (m_LoopLength > 0 && m_LoopStart + m_LoopLength <= m_Levels.size())
        return m_Levels[m_LoopStart + (index - m_LoopStart) % m_LoopLength];
    return m_Levels[index % m_Levels.size()];
}

std::string GameManager::GetCurrentLevel() const {
    return GetLevel(m_CurrentLevelIndex());
}

// --- Start-up ------------------------------------------------------------------------------------

void GameManager::Initialization() {
    StartTask(DoInitialize());
}

void GameManager::OnStart() {
    StartTask(DoInitialize());
}

Platform::TimedTask GameManager::DoInitialize() {
    m_State = State::Initializing;
    while (Player() == nullptr)
        co_await Platform::WaitForFrame{};
    Player()->LoadData();

    if (auto* states = LevelLoop::LevelLoopStateDB::Instance()) {
        for (const char* name : {"WaitTapToPlay", "Finish"})
            if (Core::LevelLoop::State* state = states->GetItem(name)) state->Reset();
    }

    // The order matters: RegisterLevels reads the level order and the loop start from the remote
    // values, and the loop that Setup starts needs the finished sequence.
    co_await DoLoadRemote();
    RegisterLevels();
    co_await Platform::WaitForFrame{};
    co_await DoLoadUI();
    Setup();
}

Platform::TimedTask GameManager::DoLoadRemote() {
    if (auto* remote = Remote()) remote->Initialize();
    // Also false while no remote record exists, so start-up stays here until there is one and it
    // is ready. PerformanceManager is set up after the wait so that it finds the remote values in.
    while (!m_IsRemoteReady())
        co_await Platform::WaitForFrame{};
    if (PerformanceManager* performance = PerformanceManager::Instance()) performance->Setup();
}

Platform::TimedTask GameManager::DoLoadUI() {
    Platform::SceneManager& scenes = Scenes();
    // Must be read before the unloading below, which takes the third scene away.
    m_DebugSceneName = scenes.SceneCount() >= 3 ? scenes.GetSceneAt(2)->Name() : std::string();

    if (scenes.SceneCount() >= 2) {
        // The names are copied first because unloading shrinks the scene list and would shift the
        // indexes. The loop starts at 1 to keep the main scene.
        std::vector<std::string> names;
        for (size_t i = 0; i < scenes.SceneCount(); ++i)
            names.push_back(scenes.GetSceneAt(i)->Name());
        for (size_t i = 1; i < names.size(); ++i) {
            Platform::Log::Info("GameManager: unloading " + names[i]);
            Platform::AsyncOperationRef unload = scenes.UnloadSceneAsync(names[i]);
            while (unload && !unload->IsDone())
                co_await Platform::WaitForFrame{};
        }
    }
    co_await Platform::WaitForEndOfFrame{};

    if (scenes.GetSceneByName(kUISceneName) != nullptr) {
        co_await Platform::WaitForFrame{};
        co_return;
    }
    Platform::AsyncOperationRef load = scenes.LoadSceneAsync(kUISceneName, Platform::LoadSceneMode::Additive);
    while (load && !load->IsDone())
        co_await Platform::WaitForFrame{};
    // Checked by looking the scene up, since the wait also ends when there was no operation at
    // all.
    const bool loaded = scenes.GetSceneByName(kUISceneName) != nullptr;
    Platform::Log::Info(std::string("GameManager: ") + kUISceneName +
                        (loaded ? " is loaded" : " is not loaded"));
    if (!loaded) {
        // Without its interface the game cannot be played: no button would ever show.
        Platform::Log::Error(std::string("GameManager: the interface scene \"") + kUISceneName +
                             "\" is missing or broken; the game cannot go on");
        Platform::Services::GetApplication().QuitWithError();
    }
    co_await Platform::WaitForFrame{};
}

Platform::Signal<>& GameManager::SetupStarted() {
    // Made on first use and shared by the whole class, so code can connect before a GameManager
    // exists.
    static Platform::Signal<> started;
    return started;
}

void GameManager::Setup() {
    SetupStarted().Invoke();
    auto* states = LevelLoop::LevelLoopStateDB::Instance();
    // Done for every state before the loop starts, because DoLevelLoop passes the delays on as
    // they are.
    if (states)
        for (const auto& state : states->m_Items)
            if (state) state->ClampDelays();
    m_CurrentLevelState = Platform::Ref<Core::LevelLoop::State>(states ? states->FirstState() : nullptr);
    if (!m_CurrentLevelState) {
        Platform::Log::Error(
            "GameManager: the level-loop state database has no states; the loop does not start");
        return;
    }
    m_LevelLoopTask = StartTask(DoLevelLoop());
}

void GameManager::RestartLevelLoop() {
    auto* states = LevelLoop::LevelLoopStateDB::Instance();
    if (!states || !states->FirstState() || !m_LevelLoopTask) return;  // the loop has not started
    Platform::Log::Info("GameManager: the level loop starts again from " + states->FirstState()->Name());
    // The old task has to stop first, or two loops would raise events and overwrite each other's
    // m_CurrentLevelState. A state cut off before its End event does not raise it, so listeners
    // can see a Start without a matching End.
    StopTask(m_LevelLoopTask);
    m_IsPlayerAct = false;
    m_CurrentLevelState = Platform::Ref<Core::LevelLoop::State>(states->FirstState());
    m_LevelLoopTask = StartTask(DoLevelLoop());
}

// --- The level loop ------------------------------------------------------------------------------

Platform::TimedTask GameManager::DoLevelLoop() {
    // States whose actions all end at once with no delays would spin inside one frame for ever; a
    // chain that runs this many states in one frame gives the frame back first.
    constexpr int kMaxStatesPerFrame = 64;
    int64_t frame = Platform::Time::FrameCount();
    int statesThisFrame = 0;
    // Tested between states only: clearing the flag lets the running state finish, with its End
    // event.
    while (m_IsGameReady) {
        if (Platform::Time::FrameCount() != frame) {
            frame = Platform::Time::FrameCount();
            statesThisFrame = 0;
        }
        // The first 64 states of a frame run; the 65th pass waits instead. After the wait the
        // frame number differs, the count starts again from 0, and the state that was held back
        // runs, since m_CurrentLevelState has not moved.
        if (++statesThisFrame > kMaxStatesPerFrame) {
            Platform::Log::Warning("GameManager: the level loop ran " + std::to_string(kMaxStatesPerFrame) +
                                   " states in one frame without waiting; it waits a frame");
            co_await Platform::WaitForFrame{};
            continue;
        }
        Core::LevelLoop::State* state = m_CurrentLevelState.Get();
        if (state == nullptr) {
            Platform::Log::Error("GameManager: the level loop has no next state to run; it stops");
            co_return;
        }
        if (state->m_StartDelay > 0.0f) co_await Platform::WaitForSeconds{state->m_StartDelay};
        // The state "Finish" raises "FinishStart" and "FinishEnd", so renaming a state renames its
        // events. Listeners run to their end before the action begins. The index has to stay an
        // int32_t, or listeners that ask for that type would find nothing.
        EventManager::TriggerEvent(state->Name() + "Start",
                                   EventParams{{EventParams::kLevelIndex, m_CurrentLevelIndex()}});

        co_await state->DoAction();

        if (state->m_EndDelay > 0.0f) co_await Platform::WaitForSeconds{state->m_EndDelay};
        // Read now: after the next-level action this is already the advanced index.
        EventManager::TriggerEvent(state->Name() + "End",
                                   EventParams{{EventParams::kLevelIndex, m_CurrentLevelIndex()}});
        // Read after the action and the End event, so a successor chosen during either counts.
        // Anything written to m_CurrentLevelState in the meantime is overwritten here.
        m_CurrentLevelState = state->m_NextState;
    }
}

// --- Saving --------------------------------------------------------------------------------------

void GameManager::OnEnable() {
    Platform::ApplicationService& application = Platform::Services::GetApplication();
    // The callback captures this, so the connection must not outlast the enabled manager;
    // OnDisable resets it.
    m_QuitConnection = Platform::ScopedConnection(application.Quitting(),
                                                  application.Quitting().Connect([this] { SaveOnQuit(); }));
}

void GameManager::OnDisable() {
    m_QuitConnection.Reset();
}

void GameManager::OnUpdate() {
    m_SaveTime += Platform::Time::DeltaTime();
    // The period is read each frame, so a changed value applies at once. The timer restarts from 0
    // and drops the excess: with a period of 10, a time of 10.2 saves and goes on from 0, not 0.2.
    // A period of 0 or less saves on each update.
    if (m_SaveTime >= m_SavePeriod()) {
        m_SaveTime = 0.0f;
        if (auto* player = Player()) player->SaveData();
    }
}

// Saves at once, however far the periodic timer has run, and leaves that timer alone.
void GameManager::SaveOnQuit() {
    if (auto* player = Player()) player->SaveData();
}

}  // namespace Corvane::Managers
