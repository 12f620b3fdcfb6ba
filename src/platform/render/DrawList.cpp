/*
 * Empties a frame's arrays, keeping their capacity; camera and lighting values stay.
 */
#include "platform/render/DrawList.h"

namespace Platform {

void DrawList::Clear() {
    instances.clear();
    batches.clear();
    spriteVertices.clear();
    worldSprites.clear();
    screenSprites.clear();
}

}  // namespace Platform
