#pragma once

namespace Platform {
// Registers spline paths and followers for content.
void RegisterSplineTypes();
}  // namespace Platform
