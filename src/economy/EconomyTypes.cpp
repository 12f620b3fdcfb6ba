/*
 * Ties the two manager classes to the names content files use; changing a string here breaks
 * content that still has the old one.
 */
#include "economy/EconomyTypes.h"

#include "economy/AdsManager.h"
#include "economy/IncrementalManager.h"
#include "platform/TypeRegistry.h"

namespace Corvane::Economy {

void RegisterEconomyTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    types.AddComponent<IncrementalIdle::IncrementalManager>("IncrementalManager");
    types.AddComponent<Managers::AdsManager>("AdsManager");
}

}  // namespace Corvane::Economy
