/*
 * Ties SplinePath and SplineFollower to name strings in the global TypeRegistry; the strings are
 * independent of the class names.
 */
#include "platform/spline/SplineTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"

namespace Platform {

void RegisterSplineTypes() {
    TypeRegistry::Global().AddComponent<SplinePath>("SplinePath");
    TypeRegistry::Global().AddComponent<SplineFollower>("SplineFollower");
}

}  // namespace Platform
