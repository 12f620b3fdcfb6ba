#pragma once
// The interface pass: canvases draw their images and texts as screen quads. camera null: the overlay
// canvases (drawn over every camera); otherwise the canvases whose world camera is that camera.

#include <cstdint>

#include "platform/render/DrawList.h"

namespace Platform {

class World;
class Camera;

void BuildCanvasPass(World& world, Camera* camera, int32_t width, int32_t height, DrawList& out);

}  // namespace Platform
