#include "GameTypes.h"

#include "core/CoreTypes.h"
#include "data/DataTypes.h"
#include "economy/EconomyTypes.h"
#include "flow/FlowTypes.h"
#include "platform/TypeRegistry.h"

void RegisterGameTypes() {
    Platform::RegisterPlatformTypes();
    Corvane::Core::RegisterCoreTypes();
    Corvane::Data::RegisterDataTypes();
    Corvane::Flow::RegisterFlowTypes();
    Corvane::Economy::RegisterEconomyTypes();
}
