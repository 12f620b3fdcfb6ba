/*
 * Keeps the world's camera list in step with enabling, and picks the main camera from that list by
 * tag.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace Platform {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* camera : world->Cameras())
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    GetGameObject()->GetWorld()->RegisterCamera(*this);
}
void Camera::OnDisable() {
    // From here on Main() no longer finds this camera.
    GetGameObject()->GetWorld()->UnregisterCamera(*this);
}

}  // namespace Platform
