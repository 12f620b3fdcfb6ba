#include "flow/FlowTypes.h"

#include "flow/EventManager.h"
#include "flow/LevelLoopStateDB.h"
#include "flow/State.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Flow {

void RegisterFlowTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddAsset<Core::LevelLoop::State>("State");
    types.AddAsset<LevelLoop::LevelLoopStateDB>("LevelLoopStateDB");
    types.AddComponent<Managers::EventManager>("EventManager");
}

}  // namespace Corvane::Flow
