/*
 * Registers SpatialLayout as a component and makes its ForceUpdate callable by name through the
 * hook methods.
 */
#include "platform/layout/LayoutTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "platform/layout/SpatialLayout.h"

namespace Platform {

void RegisterLayoutTypes() {
    TypeRegistry::Global().AddComponent<SpatialLayout>("SpatialLayout");
    HookMethods::Add<SpatialLayout>("SpatialLayout", "ForceUpdate", &SpatialLayout::ForceUpdate);
}

}  // namespace Platform
