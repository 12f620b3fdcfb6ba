#include "GameTypes.h"

#include "platform/TypeRegistry.h"

void RegisterGameTypes() {
    Platform::RegisterPlatformTypes();
}
