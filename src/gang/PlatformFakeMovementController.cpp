/*
 * Integrates a speed into a texture offset each frame and writes it to the shared material.
 * OnStart zeroes the material's offset, and OnUpdate then overwrites it with the running total.
 */
#include "gang/PlatformFakeMovementController.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/Time.h"

void PlatformFakeMovementController::OnStart() {
    Platform::Material* material = m_PlatformMaterial.Get();
    if (!material) {
        Platform::Log::Warning("PlatformFakeMovementController on '" + Name() +
                               "' has no m_PlatformMaterial; the platform will not scroll");
        return;
    }
    material->SetVector(kOffsetProperty, glm::vec4(0.0f));
}

void PlatformFakeMovementController::OnUpdate() {
    using Corvane::Managers::GameManager;
    const float dt = Platform::Time::DeltaTime();
    const GameManager* game = GameManager::Instance();
    // Once the tap has passed the speed only falls: a later wait in the same level keeps it where it is.
    if (!game || game->m_State != GameManager::State::WaitingTapToPlay)
        MovementSpeed = std::max(0.0f, MovementSpeed - kSlowDown * dt);
    // Uses the speed already reduced for this frame: from 1 with dt 0.1 it becomes 0.7, and the
    // offset grows by 0.07.
    offset.y += dt * MovementSpeed;
    if (Platform::Material* material = m_PlatformMaterial.Get())
        material->SetVector(kOffsetProperty, glm::vec4(offset.x, offset.y, 0.0f, 0.0f));
}
