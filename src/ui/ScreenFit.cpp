/*
 * Converts pixels and density to a diagonal in inches, which decides the canvas match.
 */
#include "ui/ScreenFit.h"

#include <cmath>
#include <limits>

namespace Corvane::Core::UI {

float ScreenDiagonalInches(const Platform::ScreenInfo& screen) {
    if (screen.dpi == 0.0f) return std::numeric_limits<float>::infinity();
    const float w = static_cast<float>(screen.width) / screen.dpi;
    const float h = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(w * w + h * h);
}

float CanvasMatchFor(const Platform::ScreenInfo& screen) {
    // 1080 x 2400 at 400 dpi is 2.7 by 6 inches, a diagonal of about 6.6, giving 0.
    return ScreenDiagonalInches(screen) >= kTabletDiagonalInches ? 1.0f : 0.0f;
}

}  // namespace Corvane::Core::UI
