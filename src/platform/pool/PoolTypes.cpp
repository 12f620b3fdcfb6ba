/*
 * Enters the two concrete pool components in the global type registry by class name; abstract
 * ObjectPoolerBase has no entry.
 */
#include "platform/pool/PoolTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/SimpleObjectPooler.h"

namespace Platform {

void RegisterPoolTypes() {
    TypeRegistry::Global().AddComponent<ObjectPool>("ObjectPool");
    TypeRegistry::Global().AddComponent<SimpleObjectPooler>("SimpleObjectPooler");
}

}  // namespace Platform
