/*
 * Calls each package's own registration function in turn, so that RegisterPlatformTypes needs only
 * one call for them; a new package adds its call here.
 */
#include "platform/PackageTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/pool/PoolTypes.h"
#include "platform/spline/SplineTypes.h"

namespace Platform {

void RegisterPackageTypes() {
    RegisterFeedbackTypes();
    RegisterCameraTypes();
    RegisterLayoutTypes();
    RegisterSplineTypes();
    RegisterAnimationTypes();
    RegisterPoolTypes();
}

}  // namespace Platform
