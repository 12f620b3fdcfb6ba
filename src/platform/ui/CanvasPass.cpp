#include "platform/ui/CanvasPass.h"

namespace Platform {

void BuildCanvasPass(World&, Camera*, int32_t, int32_t, DrawList&) {}

}  // namespace Platform
