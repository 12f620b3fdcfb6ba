/*
 * Enters the level loop's states, database and actions in the global type registry as assets, and
 * the bus and the managers as components, each under a text name.
 */
#include "flow/FlowTypes.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/LevelManager.h"
#include "flow/PerformanceManager.h"
#include "flow/State.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Flow {

void RegisterFlowTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // The names are literals, so renaming a C++ class leaves its registered name as it was. This
    // one is Core::LevelLoop::State, a step of the loop; the enum GameManager::State is a
    // different type and is not registered.
    types.AddAsset<Core::LevelLoop::State>("State");
    types.AddAsset<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
    types.AddComponent<Managers::EventManager>("EventManager");
    types.AddComponent<Managers::GameManager>("GameManager");
    types.AddComponent<Managers::PerformanceManager>("PerformanceManager");
    types.AddComponent<Managers::LevelManager>("LevelManager");
    types.AddAsset<LevelLoop::ActionLevelClear>("ActionLevelClear");
    types.AddAsset<LevelLoop::ActionLevelSetup>("ActionLevelSetup");
    types.AddAsset<LevelLoop::ActionWaitTapToPlay>("ActionWaitTapToPlay");
    types.AddAsset<LevelLoop::ActionWaitPlayerAct>("ActionWaitPlayerAct");
    types.AddAsset<LevelLoop::ActionPlay>("ActionPlay");
    types.AddAsset<LevelLoop::ActionLevelFinish>("ActionLevelFinish");
    types.AddAsset<LevelLoop::ActionLevelComplete>("ActionLevelComplete");
    types.AddAsset<LevelLoop::ActionLevelFail>("ActionLevelFail");
    types.AddAsset<LevelLoop::ActionNextLevel>("ActionNextLevel");
}

}  // namespace Corvane::Flow
